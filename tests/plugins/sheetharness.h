#pragma once
// A module sheet over the simulated bench, as the Configure entry point builds it, with the
// prompts recorded instead of shown.

#include "moduletype1.h"
#include "moduletype2.h"
#include "moduletype3.h"
#include "moduletype4.h"
#include "moduletype5.h"
#include "moduletype6.h"
#include "moduletype7.h"
#include "psheet.h"
#include "recordingprompts.h"
#include "simulatedbench.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>

#include <memory>

namespace vireloom {

class SheetHarness {
public:
    static constexpr const ModuleType* kTypes[] = {&kModuleType1, &kModuleType2, &kModuleType3, &kModuleType4,
                                                   &kModuleType5, &kModuleType6, &kModuleType7};
    static constexpr int kInputs[] = {4, 6, 7, 4, 8, 8, 8};
    static constexpr int kOutputs[] = {3, 3, 3, 5, 1, 1, 1};
    static constexpr int kSignalWaitMs = 5000;

    /// \brief Builds the sheet of module n (of type n); revision -1 takes the bench's.
    PSheet& open(int typeNumber, bool show = true, int revision = -1)
    {
        m_sheet.reset();
        m_session = std::make_unique<ModuleSession>(*kTypes[typeNumber - 1], prompts);
        ModuleIdentity& identity = m_session->identity();
        identity.controllerName = "Bench";
        identity.address = bench.address();
        identity.moduleNumber = typeNumber;
        identity.moduleName = "Unit" + std::to_string(typeNumber);
        identity.typeNumber = typeNumber;
        identity.revision = revision >= 0 ? revision : typeNumber == 3 ? SimulatedBench::kTypeThreeRevision : 0;
        identity.inputCount = kInputs[typeNumber - 1];
        identity.outputCount = kOutputs[typeNumber - 1];
        identity.hid = 0x00B00000u + static_cast<std::uint32_t>(typeNumber);
        identity.version = "1.00";
        m_sheet = std::make_unique<PSheet>(*m_session, nullptr);
        m_sheet->addPagesOfType();
        bench.takeRequests();
        if (show)
            m_sheet->show();
        return *m_sheet;
    }

    /// \brief True once the read that the Information page asked for has ended.
    bool waitForConfiguration()
    {
        QSignalSpy read(m_sheet.get(), &PSheet::configurationRead);
        return read.wait(kSignalWaitMs);
    }

    PSheet& sheet() { return *m_sheet; }
    ModuleSession& session() { return *m_session; }
    QTabWidget& tabs() { return *m_sheet->findChild<QTabWidget*>(); }
    QPushButton* button(QDialogButtonBox::StandardButton which)
    {
        return m_sheet->findChild<QDialogButtonBox*>()->button(which);
    }
    /// \brief Shows the tab with this caption; false when the sheet has none.
    bool showTab(const QString& caption)
    {
        for (int index = 0; index < tabs().count(); ++index)
            if (tabs().tabText(index) == caption) {
                tabs().setCurrentIndex(index);
                return true;
            }
        return false;
    }
    void close()
    {
        m_sheet.reset();
        m_session.reset();
    }

    SimulatedBench bench;
    RecordingPrompts prompts;

private:
    std::unique_ptr<ModuleSession> m_session;
    std::unique_ptr<PSheet> m_sheet;
};

}  // namespace vireloom
