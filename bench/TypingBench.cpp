// Typing a long number into an entry, key by key, each key drawn before the next: what a
// key costs should not grow with the text already there (past the longest text the entry
// takes, each key is refused with a beep).
#include "U_Vorlands.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

void BM_TypeDigits(benchmark::State& state)
{
    TForm1 form(",");
    form.show();
    QCoreApplication::processEvents();
    form.HolesEdt->setFocus();
    QLineEdit* editor = form.HolesEdt->findChild<QLineEdit*>();
    for (auto _ : state) {
        state.PauseTiming();
        editor->clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        for (int key = 0; key < state.range(0); ++key) {
            QTest::keyClick(form.HolesEdt, Qt::Key(Qt::Key_1 + key % 9));
            QCoreApplication::processEvents();
        }
    }
    // Seconds of a key, with its SI prefix ("75u" is 75 microseconds).
    state.counters["per_key"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                   benchmark::Counter::kIsIterationInvariantRate
                                                       | benchmark::Counter::kInvert);
    state.counters["length"] = static_cast<double>(editor->text().size());
}
BENCHMARK(BM_TypeDigits)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

} // namespace
