/*
 * Takes a module's settings in from the host's texts, repairs them, and hands them back as one
 * flat list with counts. The range lists depend on the outputs, so they need a sync after the
 * outputs change.
 */
#include "temperaturetemplate.h"

namespace vireloom {

bool TemperatureTemplate::TakeHostData(const QStringList& data)
{
    if (data.size() < 3)
        return false;
    workFilePath = data[0];
    moduleName = data[1];
    moduleNotes = data[2];
    return true;
}

void TemperatureTemplate::SyncRangeLists()
{
    for (const QString& output : outputVariables) {
        for (int range = 1; range <= kRangeCount; ++range) {
            QStringList& off = TurnOff(range);
            // Turn ON wins when a name is in both lists. A new output starts in Turn OFF of each
            // range, and the contains test keeps a second sync from adding it again.
            if (!TurnOn(range).contains(output)) {
                if (!off.contains(output))
                    off.append(output);
            } else {
                off.removeAll(output);
            }
        }
    }
    for (QStringList& list : rangeLists)
        list.removeIf([this](const QString& name) { return !outputVariables.contains(name); });
}

void TemperatureTemplate::RevertOutOfRange()
{
    if (numberOfRanges < kDefaultRanges || numberOfRanges > kRangeCount)
        numberOfRanges = kDefaultRanges;
    if (hysteresis < 0 || hysteresis > kMaxHysteresis)
        hysteresis = 0;
    if (temperatureMode < Average || temperatureMode > Minimum)
        temperatureMode = Average;
}

void TemperatureTemplate::SetNewCode()
{
    code = QStringLiteral("// new code\r\n");
}

void TemperatureTemplate::HandBack(QStringList& data, int* counts3) const
{
    data = QStringList{moduleName, moduleNotes, code, QStringLiteral("reserved 0"), QStringLiteral("reserved 1")};
    data += inputVariables;
    data += outputVariables;
    data += thirdVariables;
    // The sizes let the caller cut up the names behind the five leading texts: with 2 inputs and 1
    // output, the inputs are at 5 and 6, the output at 7.
    counts3[0] = static_cast<int>(inputVariables.size());
    counts3[1] = static_cast<int>(outputVariables.size());
    counts3[2] = static_cast<int>(thirdVariables.size());
}

} // namespace vireloom
