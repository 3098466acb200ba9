// The Control Panel's view of the real network manager: entries, look-up and the list round trip.
#include <QTest>

#include "core/panel/moorwardendirectory.h"
#include "core/records/moorwarden.h"
#include "core/records/recordhost.h"

using namespace vireloom;

namespace {
// Keeps the controller list in memory as raw byte strings, so a test can fill it before a load and
// look at it after a save. The other calls do nothing.
class ListHost : public RecordHost {
public:
    std::vector<std::string> list;
    void SetStatusText(const std::string&) override {}
    std::vector<std::string> ControllerList() const override { return list; }
    void SetControllerList(const std::vector<std::string>& entries) override { list = entries; }
    void PostRefreshView(int) override {}
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
};
} // namespace

class TestMoorwardenDirectory : public QObject {
    Q_OBJECT
private slots:
    void entriesLookUpAndRoundTrip();
    void moreEntriesThanControllersListsOnlyTheControllers();
};

void TestMoorwardenDirectory::entriesLookUpAndRoundTrip()
{
    ListHost host;
    // The literal is split after \xe4 because a hex escape takes in every hex digit that follows,
    // and the "c" would become part of it.
    host.list = {"North (127.0.0.2)", "blank_name (127.0.0.3:8449)", "Gew\xe4" "chshaus (127.0.0.4)"};
    Moorwarden manager;
    // The list is read through the host, so it must be set before LoadFromList.
    manager.SetHost(&host);
    MoorwardenDirectory directory(manager);

    directory.LoadFromList();
    QCOMPARE(directory.count(), 3);
    QCOMPARE(directory.entry(0), QStringLiteral("North (127.0.0.2)"));
    QCOMPARE(directory.entry(1), QStringLiteral("blank_name (127.0.0.3:8449)"));
    // The single byte E4 has to become the character U+00E4; read as UTF-8 it would be invalid.
    QCOMPARE(directory.entry(2), QStringLiteral("Gew\u00e4chshaus (127.0.0.4)"));
    // One past the last index gives an empty string, not a failure.
    QCOMPARE(directory.entry(3), QString());
    // Look-up works on the converted text, so an entry with an umlaut is found as the panel shows
    // it.
    QCOMPARE(directory.FindEntry(QStringLiteral("Gew\u00e4chshaus (127.0.0.4)")), 2);
    QCOMPARE(directory.FindEntry(QStringLiteral("South (127.0.0.9)")), -1);
    QVERIFY(directory.inputNames(0).isEmpty());
    QVERIFY(directory.loggedNames(0).isEmpty());

    // Emptied first, so the three entries below can only come from the save.
    host.list.clear();
    directory.SaveToList();
    QCOMPARE(host.list.size(), std::size_t(3));
    QCOMPARE(host.list.at(0), std::string("North (127.0.0.2)"));
}

void TestMoorwardenDirectory::moreEntriesThanControllersListsOnlyTheControllers()
{
    ListHost host;
    for (int index = 0; index < 40; ++index)
        host.list.push_back("C" + std::to_string(index) + " (127.0.1." + std::to_string(index + 1) + ")");
    Moorwarden manager;
    manager.SetHost(&host);
    MoorwardenDirectory directory(manager);
    directory.LoadFromList();
    QCOMPARE(directory.count(), Moorwarden::MaxControllers);
    QCOMPARE(directory.entry(31), QStringLiteral("C31 (127.0.1.32)"));
}

QTEST_MAIN(TestMoorwardenDirectory)
#include "test_moorwardendirectory.moc"
