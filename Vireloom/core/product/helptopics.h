#pragma once

#include <QString>

namespace vireloom {

/// \brief The program's own help pages: one HTML file per window with a Help button, kept in the
/// folder "help" beside the program (the sources in help/ at the top of the tree; CMake copies
/// them). A window that gets a Help button adds its page here with one line, writes the file,
/// and opens it with `HelpPages::Open(this, HelpTopics::Its)`.
class HelpTopics {
public:
    static constexpr const char* ControlPanel = "control-panel.html";
    static constexpr const char* RemoteIo = "remote-io.html";
    static constexpr const char* Reports = "reports.html";
    static constexpr const char* PcSettings = "pc-settings.html";
    static constexpr const char* EmailSettings = "email-settings.html";
    static constexpr const char* WebSettings = "web-settings.html";
    static constexpr const char* SerialSetup = "serial-setup.html";
    static constexpr const char* FormatYAxis = "format-y-axis.html";
    static constexpr const char* NewGraph = "new-graph.html";
    static constexpr const char* History = "history.html";
    static constexpr const char* ChangeOutputs = "change-outputs.html";
    static constexpr const char* SoilCalibration = "soil-calibration.html";
    static constexpr const char* ConfigureController = "configure-controller.html";
    static constexpr const char* ProcessView = "process-view.html";
    static constexpr const char* ModifyParameters = "modify-parameters.html";
    static constexpr const char* Peek = "peek.html";
    static constexpr const char* SetupNetwork = "setup-network.html";
    static constexpr const char* AddController = "add-controller.html";
    static constexpr const char* ScanIpRange = "scan-ip-range.html";
    static constexpr const char* ConfigureIo = "configure-io.html";
    static constexpr const char* ProgramEditor = "program-editor.html";
    static constexpr const char* ConfigureLog = "configure-log.html";
    static constexpr const char* SetupWizard = "setup-wizard.html";
    static constexpr const char* AddScan = "add-scan.html";
    static constexpr const char* PickController = "pick-controller.html";

    /// \brief The help folder of a program whose executable lies in \a programFolder.
    static QString Folder(const QString& programFolder);
    /// \brief The file of a topic in the help folder.
    static QString PathOf(const QString& folder, const char* topic);
};

} // namespace vireloom
