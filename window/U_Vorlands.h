#pragma once

#include "ui_U_Vorlands.h"

#include <QWidget>

#include <cstdint>
#include <string>

// The one window: the puzzle panel, the holes and par entries, "Solve it" and the list
// of result lines. The controls come from U_Vorlands.ui.
class TForm1 : public QWidget, public Ui::TForm1
{
    Q_OBJECT

public:
    // `thousandsSep` (UTF-8) goes between digit groups of every count the list shows.
    explicit TForm1(std::string thousandsSep, QWidget* parent = nullptr);

    // Where the form puts the window's frame, and the outer size it aims for, frame
    // included (the form's "designedFrame").
    QRect DesignedFrame() const;

    // The values taken at the last press; 0 before the first.
    std::int32_t Holes = 0;
    std::int32_t TotalPar = 0;

public slots:
    // Replaces the list with the lines for the entries' current values, and says in
    // Label3 what was searched and what came out.
    void SolveBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CopyLines() const;
    void FitFrame();

    std::string thousandsSep_;
    bool frameFitted_ = false;
    QWidget* summaryAnnouncer_ = nullptr;
};
