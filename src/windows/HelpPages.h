#pragma once

#include <QUrl>

// The program's own help page, an absolute file address; found beside the
// program, then in ../share/vistarel/ relative to it.
QUrl helpUrl();
// The help at one of its sections ("fiche", "nembra").
QUrl helpUrl(const QString& section);
// The maker's page: a build setting, by default the help's "À propos de Nembra".
QUrl makerUrl();
