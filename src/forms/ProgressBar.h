#pragma once

#include <QProgressBar>

// A progress bar of a design: a single-precision value within the design's
// range [minimum, maximum], shown on a bar of ProgressSteps steps.
class ProgressBar : public QProgressBar {
    Q_OBJECT

public:
    static constexpr int ProgressSteps = 10000;

    ProgressBar(float minimum, float maximum, QWidget* parent);

    float progress() const { return m_progress; }
    // Throws VistarelError for a value outside the range (or not a number).
    void setProgress(float value);

private:
    float m_minimum, m_maximum, m_progress = 0;
};
