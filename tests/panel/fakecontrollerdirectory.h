/*
 * Keeps the controller records in two plain vectors that a test fills and inspects directly.
 * LoadFromList copies applicationList over records, SaveToList copies records back, and each
 * counts its calls. The lookups read records alone, so entries put into applicationList appear
 * only after a load.
 */
#pragma once
// The controller records as the Control Panel sees them: an application list and the records built from it.

#include <QStringList>
#include <vector>

#include "core/panel/controllerdirectory.h"

struct FakeController {
    QString entry;
    QStringList inputs;
    QStringList outputs;
    QStringList logged;
};

class FakeControllerDirectory : public vireloom::ControllerDirectory {
public:
    std::vector<FakeController> applicationList;
    std::vector<FakeController> records;
    int loads = 0;
    int saves = 0;

    void LoadFromList() override
    {
        ++loads;
        records = applicationList;
    }
    void SaveToList() override
    {
        ++saves;
        applicationList = records;
    }
    int count() const override { return int(records.size()); }
    // at() throws std::out_of_range on a bad index, including the -1 that FindEntry returns.
    QString entry(int index) const override { return records.at(std::size_t(index)).entry; }
    // Compares the whole text, case included; the first of several equal entries wins.
    int FindEntry(const QString& text) const override
    {
        for (std::size_t index = 0; index < records.size(); ++index) {
            if (records[index].entry == text)
                return int(index);
        }
        return -1;
    }
    QStringList inputNames(int index) const override { return records.at(std::size_t(index)).inputs; }
    QStringList outputNames(int index) const override { return records.at(std::size_t(index)).outputs; }
    QStringList loggedNames(int index) const override { return records.at(std::size_t(index)).logged; }
};
