#include "Version.h"

#include <QTest>

class tst_Version : public QObject {
    Q_OBJECT

private slots:
    void record()
    {
        const VersionRecord& v = versionRecord();
        QCOMPARE(QString("%1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision), "3.0.0");
        QCOMPARE(v.companyName, "Nembra");
        QCOMPARE(v.fileDescription, "Orientation d'une vistarel tele");
        QCOMPARE(v.legalCopyright, "© 2026 Nembra");
        QCOMPARE(v.legalTrademarks, "NEMBRA");
        QCOMPARE(v.productName, "Vistarel");
        QCOMPARE(v.internalName, "Vistarel");
        QCOMPARE(v.originalFilename, "Vistarel.exe");
        QCOMPARE(v.fileVersion, "3.00");
        QCOMPARE(v.productVersion, "3.00");
    }
};

QTEST_GUILESS_MAIN(tst_Version)
#include "tst_version.moc"
