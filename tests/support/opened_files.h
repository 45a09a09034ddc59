#pragma once
// Records which entries of a folder are opened, by anyone, from now on.
#include <QString>
#include <QStringList>

class OpenedFiles {
public:
    explicit OpenedFiles(const QString& folder);
    ~OpenedFiles();
    OpenedFiles(const OpenedFiles&) = delete;
    OpenedFiles& operator=(const OpenedFiles&) = delete;

    bool Watching() const { return watch_ >= 0; }
    // Names of the entries opened since the watch began, in order; the
    // folder itself is left out.
    QStringList Names();

private:
    int events_ = -1;
    int watch_ = -1;
    QStringList names_;
};
