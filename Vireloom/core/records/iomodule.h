#pragma once
// The record of one I/O module of a controller: what the information reply (17) says of it, what the
// module refresh (96, 97, 79) last read, and how well it answers. The poll thread writes it while
// windows and plug-ins read it: readers hold the records lock (Moorwarden::ReadLock) or read a copy
// (Moorwarden::ModuleSnapshot); writers publish under the exclusive lock.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <QtContainerFwd> // QStringList is an alias in Qt 6: it cannot be declared as a class
class QWidget;

namespace vireloom {

class Controller;
class ModuleRefreshLink;

class IoModule {
public:
    static constexpr int PointCount = 16;
    static constexpr int ConfigurationSize = 32;
    /// Point values: an error or no data, and (outputs) leave unchanged.
    static constexpr int ValueError = 0x8000;
    static constexpr int ValueNoChange = 0x8001;

    /// The owner is the record the plug-ins are handed; the link is what a refresh needs of it.
    explicit IoModule(Controller* owner = nullptr, ModuleRefreshLink* link = nullptr);

    // Record operations.
    int ParseInformation(const std::string& group, int moduleNumber, const std::string& controllerAddress);
    int Update(int flags);
    int CommunicationRestored() const;
    int FindVariable(const std::string& name, int& flags) const;
    int AppendOutputNames(std::vector<std::string>& names) const;
    int AppendInputNames(std::vector<std::string>& names) const;
    /// The module configuration string handed to the Configure entry point.
    std::string ConfigurationString() const;

    // Plug-in binding.
    int GetIoTypes(unsigned char* types16) const;
    int GetIoNames(QStringList* names) const;
    int Configure(QWidget* parent) const;
    int ChangeOutput(QWidget* parent) const;

    // Readers.
    Controller* Owner() const { return m_owner; }
    const std::string& Name() const { return m_name; }
    const std::string& TypeText() const { return m_typeText; }
    const std::string& Version() const { return m_version; }
    int TypeNumber() const { return m_typeNumber; }
    int Revision() const { return m_revision; }
    uint32_t Hid() const { return m_hid; }
    int InputCount() const { return m_inputCount; }
    int OutputCount() const { return m_outputCount; }
    const std::array<uint8_t, ConfigurationSize>& Configuration() const { return m_configuration; }
    const std::array<uint8_t, PointCount>& PointTypes() const { return m_pointTypes; }
    const std::array<int, PointCount>& Values() const { return m_values; }
    const std::array<std::string, PointCount>& VariableNames() const { return m_variableNames; }
    const std::string& ControllerAddress() const { return m_controllerAddress; }
    int ModuleNumber() const { return m_moduleNumber; }
    int Misses() const { return m_misses; }
    int PreviousMisses() const { return m_previousMisses; }
    double ConnectionQuality() const { return m_connectionQuality; }
    bool IsOutput(int point) const { return point >= 0 && point < m_outputCount; }
    bool IsInput(int point) const { return point >= m_outputCount && point < m_outputCount + m_inputCount; }

private:
    friend class Controller;
    struct RefreshState;

    int Refresh(int flags);
    void AdoptInformation(const IoModule& parsed);
    void CountMiss();
    RefreshState BeginRefresh() const;
    bool Request(const std::string& request, const char* announcement, bool missDecaysTwice, RefreshState& state,
                 std::string& reply, int& result) const;
    int FinishMissed(const RefreshState& state, int result);
    int ParseVariableNames(const std::string& reply, RefreshState& state) const;
    void Publish(const RefreshState& state);
    void FetchPointTypes();

    Controller* m_owner;
    ModuleRefreshLink* m_link;
    std::string m_name;
    std::string m_typeText;
    std::string m_version;
    int m_typeNumber = 0;
    int m_revision = 0;
    uint32_t m_hid = 0;
    int m_inputCount = 0;
    int m_outputCount = 0;
    std::array<uint8_t, ConfigurationSize> m_configuration{};
    std::array<uint8_t, PointCount> m_pointTypes{};
    std::array<int, PointCount> m_values{};
    std::array<std::string, PointCount> m_variableNames;
    std::string m_controllerAddress;
    int m_moduleNumber = 0;
    int m_misses = 0;
    int m_previousMisses = 0;
    double m_connectionQuality = 1.0;
};

} // namespace vireloom
