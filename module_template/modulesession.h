#pragma once
// The sheet's data and its requests, without a window: identity, the saved and the edited
// configuration, the values and the variable names of one module, and the requests 72 to 84
// through the transport library. Pages and dialogs change the data and ask the session to talk.

#include "moduleidentity.h"
#include "modulerequests.h"
#include "moduletype.h"
#include "userprompts.h"

#include <string>

namespace vireloom {

class ModuleSession {
public:
    enum class ApplyOutcome { Done, ConfigurationFailed, NameFailed };

    ModuleSession(const ModuleType& type, UserPrompts& prompts);

    const ModuleType& type() const { return m_type; }
    ModuleIdentity& identity() { return m_identity; }
    const ModuleIdentity& identity() const { return m_identity; }
    UserPrompts& prompts() { return m_prompts; }

    const ModuleConfiguration& savedConfiguration() const { return m_saved; }
    ModuleConfiguration& editedConfiguration() { return m_edited; }
    const ModuleConfiguration& editedConfiguration() const { return m_edited; }
    PointValues& values() { return m_values; }
    const PointValues& values() const { return m_values; }
    const VariableNames& variableNames() const { return m_names; }
    int configurationBytesReceived() const { return m_bytesReceived; }

    /// The module name the Information page holds; written by the next Apply when it differs.
    void setEditedModuleName(std::string name) { m_editedModuleName = std::move(name); }
    const std::string& editedModuleName() const { return m_editedModuleName; }

    bool isConfigModified() const { return m_saved != m_edited; }
    void clearConfigurationsAndNames();

    int readConfiguration();
    int readValues(bool refreshFirst);
    int readNames();
    int writeConfiguration();
    int writeNames(const VariableNames& names, bool onlyChanged);
    int writeOutputs();
    ApplyOutcome applyChanges();

private:
    bool exchange(const std::string& request, std::string& reply, int timeoutMs) const;
    bool exchangeAsOneRequestList(const std::string& request, std::string& reply, int timeoutMs) const;
    bool exchangeInTemplateForm(const std::string& request, std::string& reply, int timeoutMs) const;
    bool readUntilReady(const std::string& request, std::string& reply, bool templateForm) const;
    bool writeUntilOk(const std::string& request, int timeoutMs, bool templateForm) const;
    bool writeModuleName();

    const ModuleType& m_type;
    UserPrompts& m_prompts;
    ModuleIdentity m_identity;
    ModuleConfiguration m_saved{};
    ModuleConfiguration m_edited{};
    PointValues m_values{};
    VariableNames m_names{};
    int m_bytesReceived = 0;
    std::string m_editedModuleName;
};

}  // namespace vireloom
