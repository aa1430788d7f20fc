#pragma once

// The labels file of a batch, written as the images are made rather than at
// the end, so that whatever stops the batch, the labels beside the images
// describe them and no others.
//
// While the batch runs the lines go to FILE.partial beside FILE; finish()
// renames it over FILE. A line is added only after its image is in place,
// so after a kill the partial file names no image that is missing, and
// lacks only the lines of the images being made at that moment (the last
// line may then be cut short: a reader takes only lines that end in a line
// break).

#include <QByteArrayView>
#include <QString>

namespace kalmor {

class LabelsFile {
public:
    explicit LabelsFile(const QString& path);
    ~LabelsFile();  // without finish(): the partial file stays, as after a kill

    LabelsFile(const LabelsFile&) = delete;
    LabelsFile& operator=(const LabelsFile&) = delete;

    // Moves the labels of an earlier batch aside, so that they cannot be
    // taken for the images this batch replaces: FILE becomes FILE.old (an
    // older FILE.old goes); a partial file left by a killed batch becomes
    // FILE.old when there is no FILE, else it goes. *movedAside names what
    // was moved, empty when nothing was. Then starts the partial file.
    bool start(QString* movedAside, QString* reason);

    // Appends one line, whole or not at all: a write the disk cuts short is
    // taken back, and the file takes no more lines after a failure.
    bool append(QByteArrayView line, QString* reason);

    // Puts the partial file's lines on disk and renames it over FILE.
    bool finish(QString* reason);

    QString partialPath() const { return path_ + QStringLiteral(".partial"); }
    QString oldPath() const { return path_ + QStringLiteral(".old"); }

private:
    const QString path_;
    int fd_ = -1;
    long long size_ = 0;  // the bytes of whole lines written
    QString failure_;     // why the file takes no more lines
};

} // namespace kalmor
