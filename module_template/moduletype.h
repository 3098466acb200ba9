#pragma once
// What sets one module type apart from the others, as constant data. Every plug-in holds one
// ModuleType; the template code (sheet, pages, rows, entry points) reads everything from it.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace vireloom {

inline constexpr int kModulePointCount = 16;
inline constexpr int kConfigurationSize = 32;

enum class PointKind : std::uint8_t { Beeper, Output, Temperature, Humidity, Analog, DigitalInput, SoilMoisture };

/// The revisions (sub-types) in which a point exists; most points exist in every revision.
class RevisionSet {
public:
    static constexpr RevisionSet all() { return RevisionSet(true, 0); }
    static constexpr RevisionSet only(std::initializer_list<int> revisions)
    {
        std::uint32_t mask = 0;
        for (int revision : revisions)
            mask |= 1u << revision;
        return RevisionSet(false, mask);
    }
    constexpr bool contains(int revision) const
    {
        if (m_everyRevision)
            return true;
        return revision >= 0 && revision < 32 && ((m_mask >> revision) & 1u) != 0;
    }

private:
    constexpr RevisionSet(bool everyRevision, std::uint32_t mask) : m_everyRevision(everyRevision), m_mask(mask) {}
    bool m_everyRevision;
    std::uint32_t m_mask;
};

struct PointDescription {
    std::string_view name;      // the name list of GetIoNames
    std::uint8_t code;          // the point-type code of GetIoTypes
    std::string_view rowLabel;  // column 1 of the Remote I/O rows
    PointKind kind;
    RevisionSet revisions = RevisionSet::all();
};

/// A short list held inline, so that a whole description stays a constant expression.
template <typename T, int Capacity>
class FixedList {
public:
    constexpr FixedList(std::initializer_list<T> items)
    {
        for (const T& item : items)
            m_items[static_cast<std::size_t>(m_count++)] = item;
    }
    constexpr int size() const { return m_count; }
    constexpr const T& operator[](int index) const { return m_items[static_cast<std::size_t>(index)]; }
    constexpr const T* begin() const { return m_items.data(); }
    constexpr const T* end() const { return m_items.data() + m_count; }

private:
    std::array<T, Capacity> m_items{};
    int m_count = 0;
};

enum class PageKind : std::uint8_t {
    Information, Temperature, Humidity, Analog, Inputs, Outputs, SoilMoisture, Alarms, Names
};

/// Variants of the point pages' controls.
enum PageFlag : std::uint8_t {
    PrescaleBoxes = 1,      // temperature: the (always disabled) Prescale boxes, written back clear
    CapitalActiveLow = 2,   // digital inputs: the first box reads "Active Low"
    SingleRefresh = 4,      // digital inputs: one Refresh for all, never disabled
};

struct PageDescription {
    PageKind kind = PageKind::Information;
    std::string_view caption;
    std::uint16_t points = 0;  // bit k: the page edits point k; 0 for the pages without points
    std::uint8_t flags = 0;
};

/// The change-outputs dialog: beeper and two outputs with radio buttons, beeper and four outputs
/// with check boxes, or the beeper alone.
enum class ChangeOutputsLayout : std::uint8_t { TwoOutputs, FourOutputs, BeeperOnly };

/// How one output (or the beeper) is switched by hand. Each of the three places that switch
/// (change-outputs dialog, Outputs page, Alarms page) has its own rule per type.
struct SwitchPolicy {
    enum class Others : std::uint8_t {
        AsRead,                  // the other outputs go out with the values just read
        LeftUnchanged,           // every other output goes out as "leave unchanged"
        RelaysUnchangedBeeperAsRead,
    };
    enum class Afterwards : std::uint8_t {
        KeepSent,                // the values stay as sent
        PutBackKeepSwitched,     // the others get their read values back; the switched one keeps the value sent
        PutBackSwitchedAsOneOrZero,  // all read values back, the switched one 1 or 0
    };
    enum class Shown : std::uint8_t { BeforeWrite, IfWritten, Always };

    bool freshReading;           // request 80 before the values are read
    bool busyMessageOnFailedRead;// "Cannot read current values..." and the states shown when the read fails
    int onValue;                 // -1, or 1
    Others others;
    Afterwards afterwards;
    Shown shown;
};

inline constexpr SwitchPolicy kSwitchFromCurrentValues{false, true, -1, SwitchPolicy::Others::RelaysUnchangedBeeperAsRead,
                                                       SwitchPolicy::Afterwards::PutBackKeepSwitched,
                                                       SwitchPolicy::Shown::BeforeWrite};
inline constexpr SwitchPolicy kSwitchOthersUnchanged{true, false, -1, SwitchPolicy::Others::LeftUnchanged,
                                                     SwitchPolicy::Afterwards::PutBackSwitchedAsOneOrZero,
                                                     SwitchPolicy::Shown::IfWritten};
inline constexpr SwitchPolicy kSwitchOthersAsRead{true, false, -1, SwitchPolicy::Others::AsRead,
                                                  SwitchPolicy::Afterwards::KeepSent, SwitchPolicy::Shown::Always};
inline constexpr SwitchPolicy kSwitchOnAsOneOthersAsRead{true, false, 1, SwitchPolicy::Others::AsRead,
                                                         SwitchPolicy::Afterwards::KeepSent,
                                                         SwitchPolicy::Shown::Always};
inline constexpr SwitchPolicy kSwitchKeepSent{true, false, -1, SwitchPolicy::Others::AsRead,
                                              SwitchPolicy::Afterwards::KeepSent, SwitchPolicy::Shown::IfWritten};

struct SwitchPolicies {
    SwitchPolicy changeOutputsOutput = kSwitchKeepSent;
    SwitchPolicy changeOutputsBeeper = kSwitchKeepSent;
    SwitchPolicy outputsPage = kSwitchKeepSent;
    SwitchPolicy alarmsPage = kSwitchOthersUnchanged;
};

enum class HelpKind : std::uint8_t { None, Standard, HtmlPerRevision };

/// The two revisions of the module template. The older one (type 3) differs only in these points.
struct TemplateRevision {
    bool singleRequestForms;        // 73, 74, 80 and 83 as one request, not a one-request list
    int nameWriteTries;             // 76: tries of the transport
    bool longNameWriteFailureText;  // 76: the text with the busy advice
    bool refreshPageAfterFailedApply;
};

inline constexpr TemplateRevision kNewerTemplate{false, 1, false, false};
inline constexpr TemplateRevision kOlderTemplate{true, 3, true, true};

struct ModuleType {
    int typeNumber = 0;
    std::string_view sheetCaption;
    std::string_view hiddenSheetCaption;
    int hiddenSheetType = 0;  // the hidden change-outputs sheet gets this type and revision 0
    FixedList<PointDescription, kModulePointCount> points;
    FixedList<std::int8_t, kModulePointCount> rowOrder;  // the rows after the beeper row, by point
    FixedList<PageDescription, 10> pages;                // tab order
    ChangeOutputsLayout changeOutputs = ChangeOutputsLayout::BeeperOnly;
    SwitchPolicies switching{};
    bool changeOutputsRefreshReads = false;  // Refresh reads the values (83) rather than showing those held
    int fixedInputCount = 0;          // 0: the input count comes from the configuration string
    bool strictValueRead = false;     // 83 succeeds only with exactly 16 values; "!" ends the parse
    int refreshTimeoutMs = 1500;      // request 80
    bool infoApplyReportsResult = false;
    TemplateRevision templateRevision = kNewerTemplate;
    HelpKind help = HelpKind::Standard;
    std::string_view namesPageAnalogLabel = "Analog 1:";

    constexpr bool pointExists(int point, int revision) const
    {
        return point >= 0 && point < points.size() && points[point].revisions.contains(revision);
    }
    /// \brief A page without points is always there; a point page only when one of its points exists.
    constexpr bool pageExists(const PageDescription& page, int revision) const
    {
        if (page.points == 0)
            return true;
        for (int point = 0; point < points.size(); ++point)
            if (((page.points >> point) & 1u) != 0 && pointExists(point, revision))
                return true;
        return false;
    }
};

constexpr std::uint16_t pointsOf(std::initializer_list<int> points)
{
    std::uint16_t mask = 0;
    for (int point : points)
        mask = static_cast<std::uint16_t>(mask | (1u << point));
    return mask;
}

}  // namespace vireloom
