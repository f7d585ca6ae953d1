#pragma once
// The program's own refusals: a fixed message whose text form is "Exception: " + message.
#include <QString>

#include <exception>
#include <string>

namespace veltra {

class AppException : public std::exception {
public:
    explicit AppException(QString message) : _message(std::move(message)), _text(("Exception: " + _message).toStdString()) {}

    const QString& message() const { return _message; }
    QString toString() const { return QString::fromStdString(_text); }
    const char* what() const noexcept override { return _text.c_str(); }

private:
    QString _message;
    std::string _text;
};

}  // namespace veltra
