#pragma once
// The errors the platform raises. The application's error display shows
// their message; commands do not catch them.
#include <QString>
#include <stdexcept>

class PlatformError : public std::runtime_error {
public:
    explicit PlatformError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromUtf8(what()); }
};

// Text that is not a number where a number is required.
class ConvertError : public PlatformError {
    using PlatformError::PlatformError;
};

// A file that cannot be opened, read or written.
class FileError : public PlatformError {
    using PlatformError::PlatformError;
};

// A picture file that is damaged, unsupported or too large.
class PictureError : public PlatformError {
    using PlatformError::PlatformError;
};
