#pragma once
// The serial port of the serial set-up: "configuration" / "serial port" in the settings file,
// read when the set-up opens and written at once whenever the user picks another port. The
// application writes its own sections around it and keeps this one as found.

#include <QString>

namespace vireloom {

class SerialPortSetting {
public:
    static constexpr int DefaultPort = 1;

    explicit SerialPortSetting(QString settingsFile);

    /// \brief The stored port number as stored (default 1); the caller brings it into range.
    int Read() const;
    /// \brief Stores \a port now; false when the file could not be written.
    bool Write(int port) const;

private:
    QString m_settingsFile;
};

} // namespace vireloom
