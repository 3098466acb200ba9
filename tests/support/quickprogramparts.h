#pragma once
// The application's parts for a test that runs the program's composition: its settings in the file
// given, the secret store given, its single-instance name in the test's folder, a shut-down that
// asks nothing, short thread passes and shut-down steps, and no splash. Every other part is the
// real one; a test that needs one of these otherwise sets it after the call.

#include <QDir>
#include <QString>

#include <chrono>

#include "managerapp.h"

namespace vireloom::test {

inline ManagerApp::Parts QuickProgramParts(const QString& settingsFile, const QString& instanceFolder,
                                           SecretStore* secrets)
{
    ManagerApp::Parts parts;
    parts.settingsFile = settingsFile;
    parts.secrets = secrets;
    parts.instanceName = QDir(instanceFolder).filePath(QStringLiteral("instance"));
    parts.shutdownQuestion = [](QWidget*) { return true; };
    parts.threadPass = std::chrono::milliseconds(20);
    parts.shutdownStep = std::chrono::milliseconds(20);
    parts.showSplash = false;
    return parts;
}

} // namespace vireloom::test
