/*
 * Checks that the version record returned by versionRecord agrees, field by field, with the
 * build's text constants, run as a Qt test without a GUI event loop.
 */
#include "Version.h"

#include <QTest>

class tst_Version : public QObject {
    Q_OBJECT

private slots:
    // The record holds the project's settings; its file version ("3.00":
    // major, then minor on two digits) agrees with the build's own.
    void record()
    {
        const VersionRecord& v = versionRecord();
        // The three numbers are joined with dots, so major 3, minor 0 and revision 1 must give the
        // text "3.0.1".
        QCOMPARE(QString("%1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision), VISTAREL_VERSION_TEXT);
        QCOMPARE(v.companyName, QString::fromUtf8(VISTAREL_COMPANY_TEXT));
        QCOMPARE(v.fileDescription, QString::fromUtf8(VISTAREL_DESCRIPTION_TEXT));
        QCOMPARE(v.legalCopyright, QString::fromUtf8(VISTAREL_COPYRIGHT_TEXT));
        QCOMPARE(v.legalTrademarks, QString::fromUtf8(VISTAREL_TRADEMARKS_TEXT));
        QCOMPARE(v.productName, QString::fromUtf8(VISTAREL_PRODUCT_TEXT));
        // The internal name has no text of its own and must equal the product text.
        QCOMPARE(v.internalName, QString::fromUtf8(VISTAREL_PRODUCT_TEXT));
        QCOMPARE(v.originalFilename, QString::fromUtf8(VISTAREL_ORIGINAL_FILENAME_TEXT));
        QCOMPARE(v.fileVersion, VISTAREL_FILE_VERSION_TEXT);
        // The product version is checked against the file version text too.
        QCOMPARE(v.productVersion, VISTAREL_FILE_VERSION_TEXT);
    }
};

QTEST_GUILESS_MAIN(tst_Version)
#include "tst_version.moc"
