#include "ProgressBar.h"

#include "VistarelError.h"

#include <cmath>

ProgressBar::ProgressBar(float minimum, float maximum, QWidget* parent)
    : QProgressBar(parent), m_minimum(minimum), m_maximum(maximum)
{
    setRange(0, ProgressSteps);
    setValue(0);
    setTextVisible(false);
}

void ProgressBar::setProgress(float value)
{
    if (!(value >= m_minimum && value <= m_maximum))
        throw VistarelError(
            QStringLiteral("Le contrôle « %1 » n'accepte pas cette valeur de « Value ».").arg(objectName()));
    m_progress = value;
    setValue(
        static_cast<int>(std::lround((double{value} - m_minimum) / (double{m_maximum} - m_minimum) * ProgressSteps)));
}
