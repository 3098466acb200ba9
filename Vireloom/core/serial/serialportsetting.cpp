/*
 * Keeps a port number in an INI file, opened anew on each call.
 */
#include "serialportsetting.h"

#include <QSettings>

namespace vireloom {

namespace {

const QString PortKey = QStringLiteral("configuration/serial port");

} // namespace

SerialPortSetting::SerialPortSetting(QString settingsFile) : m_settingsFile(std::move(settingsFile)) {}

int SerialPortSetting::Read() const
{
    const QSettings file(m_settingsFile, QSettings::IniFormat);
    bool ok = false;
    const int port = file.value(PortKey).toInt(&ok);
    // A missing or non-numeric value gives 1; 300 stays 300.
    return ok ? port : DefaultPort;
}

bool SerialPortSetting::Write(int port) const
{
    QSettings file(m_settingsFile, QSettings::IniFormat);
    file.setValue(PortKey, port);
    // Without this, status() would be asked before the write had happened.
    file.sync();
    return file.status() == QSettings::NoError;
}

} // namespace vireloom
