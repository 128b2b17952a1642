#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>

// What to change in a copy of the build's magnetic model.
struct ModelDamage {
    // A text of the description (wmm2025.wmm) replaced by another; nothing when empty.
    QByteArray descriptionFrom;
    QByteArray descriptionTo;
    // The coefficient with this number, counted from 1 across both sets of
    // wmm2025.wmm.cof (1 is g00 of the main field, 2 is g10, 170 the first of
    // the yearly changes, 338 the last), set to value; none when 0.
    int coefficient = 0;
    double value = 0;
};

Q_DECLARE_METATYPE(ModelDamage)

// The number of the last coefficient of the copy.
constexpr int LastModelCoefficient = 338;

// Writes the build's two model files into folder, damaged as asked (an exact
// copy when nothing is asked). A failed write, or a damage that changes no
// byte, stops the test program.
void writeModelCopy(const QString& folder, const ModelDamage& damage = {});
