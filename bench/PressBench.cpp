// One press of "Solve it": the search and the list's update, on the offscreen platform.
#include "U_Vorlands.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void Press(benchmark::State& state, int holes, int par, bool paint)
{
    TForm1 form(",");
    form.HolesEdt->setValue(holes);
    form.ParEdt->setValue(par);
    form.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        form.SolveBtnClick();
        // The list's new rows drawn at once instead of at the next event-loop turn.
        if (paint)
            form.ListBox1->viewport()->repaint();
    }
    state.counters["lines"] = form.ListBox1->count();
}

void BM_Press_19_76(benchmark::State& state)
{
    Press(state, 19, 76, false);
}
void BM_Press_18_72(benchmark::State& state)
{
    Press(state, 18, 72, false);
}
void BM_PressAndPaint_19_76(benchmark::State& state)
{
    Press(state, 19, 76, true);
}
void BM_PressAndPaint_18_72(benchmark::State& state)
{
    Press(state, 18, 72, true);
}
BENCHMARK(BM_Press_19_76);
BENCHMARK(BM_Press_18_72);
BENCHMARK(BM_PressAndPaint_19_76);
BENCHMARK(BM_PressAndPaint_18_72);

} // namespace
