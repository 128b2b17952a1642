#pragma once

#include <QTextBrowser>

// The help's pages and pictures, read only from regular files of one folder
// (that of the help's first page; a link may still point elsewhere, through a
// path or a symbolic link): no device, pipe or directory, and of bounded size,
// so that a damaged or tampered help can neither freeze the program nor fill
// its memory. A page that cannot be shown is replaced by a French page that
// says why; a picture, by nothing, and refusedPictures() says why. Screen
// readers find it as a document, its text read through Qt's text interface.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT

public:
    explicit HelpBrowser(QWidget* parent);

    // The folder whose files may be shown, from the help's first page.
    void setFolderOf(const QUrl& page);

    // Largest files shown, in bytes, and largest picture side, in pixels.
    static constexpr qint64 MaxPageBytes = qint64(1) << 20;
    static constexpr qint64 MaxPictureBytes = qint64(8) << 20;
    static constexpr int MaxPictureSidePx = 4096;
    // Largest memory a picture takes once decoded, and all the pictures of a
    // page, in bytes: a small file can hold a picture of hundreds of
    // megabytes (16-bit colours of 4096 x 4096 pixels, 128 MB, in a 128 kB
    // PNG). Judged from the picture's header, before it is decoded.
    static constexpr qint64 MaxPictureDecodedBytes = qint64(32) << 20;
    static constexpr qint64 MaxPageDecodedBytes = qint64(64) << 20;

    QVariant loadResource(int type, const QUrl& name) override;

    // Why pictures of the shown page are missing, one French sentence each.
    const QStringList& refusedPictures() const { return m_refused; }

signals:
    void refusedPicturesChanged();

protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;

private:
    // Why the file cannot be read, in French, or an empty text and its bytes.
    QString read(const QUrl& url, qint64 maxBytes, QByteArray& bytes) const;

    // Why the picture cannot be decoded within the budgets, in French, or an
    // empty text and the picture; its decoded size is then counted.
    QString decodePicture(const QUrl& url, QByteArray& bytes, QImage& picture);

    QString m_folder; // canonical, without a trailing separator
    QStringList m_refused;
    qint64 m_pageDecodedBytes = 0; // the pictures of the shown page
};
