#pragma once

#include <QString>

// The program's version record. Its numbers come from the CMake project version;
// the texts are those of the executable's version resource.
struct VersionRecord {
    int major;
    int minor;
    int revision;
    QString companyName;
    QString fileDescription;
    QString legalCopyright;
    QString legalTrademarks;
    QString productName;
    QString internalName;
    QString originalFilename;
    QString fileVersion; // "major.minor" with two digits of minor: "3.00"
    QString productVersion;
};

const VersionRecord& versionRecord();
