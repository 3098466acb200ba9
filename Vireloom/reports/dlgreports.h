#pragma once

#include <QDialog>
#include <QString>

#include <array>

class QLabel;
class QPlainTextEdit;
class QTabBar;

namespace vireloom {

class ReportsServices;
class TaskPrompts;

/// "Vireloom Reports": the system report, the event log and today's PC data log, read-only.
class DlgReports : public QDialog {
    Q_OBJECT
public:
    enum Kind { SystemReport = 1, EventLog = 2, DataLog = 3 };

    DlgReports(ReportsServices& services, TaskPrompts& prompts, QWidget* parent = nullptr);

    /// \brief Shows the file of the selected tab; 1 when shown, 0 when not (the view then stays as it was).
    int LoadCurrentTab(bool reload);
    int LoadReport(int kind, bool reload);
    QString viewText() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    int loadSystemReport(bool reload);
    int loadEventLog();
    int loadDataLog();
    bool askForFile(const QString& filter, QString& path);
    int showFile(int kind, const QString& path);
    void onTabChanged(int index);

    ReportsServices& m_services;
    TaskPrompts& m_prompts;
    QLabel* m_pcLine = nullptr;
    QTabBar* m_tabs = nullptr;
    QPlainTextEdit* m_view = nullptr;
    std::array<QString, 3> m_texts;
    std::array<QString, 3> m_paths;
    int m_previousTab = 1;
    bool m_snappingBack = false;
};

} // namespace vireloom
