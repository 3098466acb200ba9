// The wizard sheet's moves as its pages decide them: a declined page is passed over in the direction
// of travel, a page that stays keeps the sheet where it is, a page id jumps, the page's own id shows
// it anew, a page that will not let go keeps the sheet on it for Back as for Next, and Finish,
// Cancel and the buttons a page offers end or move the sheet.
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <vector>

#include "widgets/wizardpage.h"
#include "widgets/wizardsheet.h"

using namespace vireloom;

namespace {

// Drives a WizardSheet with scripted pages and checks where each move ends and which page calls it
// made. A Fixture builds the sheet with pages 10, 20, 30 and so on; the test sets the answers the
// pages will give, then presses a button or calls the matching Press function. The pages write
// each attempt to enter or leave into one shared journal, so the order of calls is checked as well
// as the page finally shown. Start page and opening buttons must be set before the sheet is shown,
// because showing it enters the first page.
QStringList texts(std::initializer_list<const char*> lines)
{
    QStringList list;
    for (const char* line : lines)
        list << QString::fromLatin1(line);
    return list;
}

// A page whose answers the test sets, and which writes what the sheet asked of it into a journal.
class ScriptedPage : public WizardPage {
public:
    // The journal is kept by reference, so it must outlive the page.
    ScriptedPage(int id, QStringList& journal)
        : WizardPage(id, QStringLiteral("Page %1").arg(id))
        , m_journal(journal)
    {
    }

    bool accepts = true;
    bool letsGo = true;
    bool finishes = true;
    bool endsOnNext = false;
    int next = WizardSheet::Neighbour;
    int back = WizardSheet::Neighbour;
    int buttons = WizardSheet::Back | WizardSheet::Next;

    bool OnSetActive() override
    {
        // Written before the answer is returned, so a declined entry leaves a trace too, such as
        // "enter 20 declined".
        m_journal << QStringLiteral("enter %1%2").arg(Id()).arg(QLatin1String(accepts ? "" : " declined"));
        // Only a page that accepts places the buttons; one that is passed over must not change
        // them.
        if (accepts)
            Sheet()->SetWizardButtons(buttons);
        return accepts;
    }
    bool OnKillActive() override
    {
        m_journal << QStringLiteral("leave %1%2").arg(Id()).arg(QLatin1String(letsGo ? "" : " refused"));
        return letsGo;
    }
    int OnWizardNext() override
    {
        // The sheet ends inside this call, yet a target is still returned, so the sheet has to
        // notice that it has ended before it acts on the target.
        if (endsOnNext)
            Sheet()->EndSheet(QDialog::Accepted);
        return next;
    }
    // Questions about Next, Back and Finish are not written to the journal. An empty journal
    // therefore means that no page was entered or left, not that no page was asked.
    int OnWizardBack() override { return back; }
    bool OnWizardFinish() override { return finishes; }

private:
    QStringList& m_journal;
};

struct Fixture {
    // Declared before the sheet, so it is destroyed after the sheet and the pages' references stay
    // valid during the sheet's destruction.
    QStringList journal;
    WizardSheet sheet{QStringLiteral("Sheet")};
    std::vector<ScriptedPage*> pages;

    explicit Fixture(int count)
    {
        for (int i = 1; i <= count; ++i) {
            pages.push_back(new ScriptedPage(10 * i, journal));
            sheet.AddPage(pages.back());
        }
    }
    // Turns an id into an index: 30 gives 30 / 10 - 1 = 2. It is valid only for ids the
    // constructor made; the unknown id 99 is used as an answer, not passed here.
    ScriptedPage& page(int id) { return *pages[static_cast<size_t>(id / 10 - 1)]; }
    // Gives 0 when no page is active, which no page uses, as ids start at 10.
    int shown() const { return sheet.ActivePage() ? sheet.ActivePage()->Id() : 0; }
    // Showing the sheet enters the start page; clearing the journal afterwards leaves only the
    // move under test in it.
    void show()
    {
        sheet.show();
        journal.clear();
    }
    QPushButton* button(const QString& name) { return sheet.findChild<QPushButton*>(name); }
};

} // namespace

class TestWizardSheet : public QObject {
    Q_OBJECT

private slots:
    void theFirstPageThatAcceptsIsShownFirst()
    {
        Fixture f(3);
        f.page(10).accepts = false;
        // Calls the sheet directly, not Fixture::show(), because the entries made while opening
        // are what this test checks.
        f.sheet.show();
        QCOMPARE(f.shown(), 20);
        QCOMPARE(f.journal, (texts({"enter 10 declined", "enter 20"})));
        QCOMPARE(f.sheet.windowTitle(), QStringLiteral("Page 20"));
    }

    void movesFollowThePagesAnswers_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("byNext");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QList<int>>("declining");
        QTest::addColumn<int>("shownAfter");
        QTest::addColumn<QStringList>("journal");

        QTest::newRow("next to the neighbour") << 10 << true << int(WizardSheet::Neighbour) << QList<int>{} << 20
                                               << texts({"leave 10", "enter 20"});
        QTest::newRow("back to the neighbour") << 20 << false << int(WizardSheet::Neighbour) << QList<int>{} << 10
                                               << texts({"leave 20", "enter 10"});
        QTest::newRow("stay runs nothing") << 20 << true << int(WizardSheet::Stay) << QList<int>{} << 20 << QStringList{};
        QTest::newRow("jump by id") << 10 << true << 40 << QList<int>{} << 40 << texts({"leave 10", "enter 40"});
        // A page's own id counts as a full move: the page is left and entered again, unlike Stay,
        // which calls neither.
        QTest::newRow("own id shows the page anew") << 20 << true << 20 << QList<int>{} << 20
                                                    << texts({"leave 20", "enter 20"});
        // Next aims at 20, but 20 and 30 decline, so the search goes on in the same direction and
        // ends at 40.
        QTest::newRow("declined on next passes on forward")
            << 10 << true << 20 << QList<int>{20, 30} << 40
            << texts({"leave 10", "enter 20 declined", "enter 30 declined", "enter 40"});
        QTest::newRow("declined on back passes on backward")
            << 40 << false << 30 << QList<int>{30} << 20 << texts({"leave 40", "enter 30 declined", "enter 20"});
        // Page 20 has already been left when 30 and 40 decline. The sheet stays on it without
        // entering it a second time, so there is no "enter 20" at the end.
        QTest::newRow("all declined keeps the page left")
            << 20 << true << 30 << QList<int>{30, 40} << 20
            << texts({"leave 20", "enter 30 declined", "enter 40 declined"});
        // No "leave 20" is expected: the target is looked up before the page is asked to let go.
        // The same holds for the row below, where no page precedes 10.
        QTest::newRow("unknown id stays") << 20 << true << 99 << QList<int>{} << 20 << QStringList{};
        QTest::newRow("no neighbour before the first") << 10 << false << int(WizardSheet::Neighbour) << QList<int>{}
                                                       << 10 << QStringList{};
    }

    void movesFollowThePagesAnswers()
    {
        QFETCH(int, from);
        QFETCH(bool, byNext);
        QFETCH(int, answer);
        QFETCH(QList<int>, declining);
        QFETCH(int, shownAfter);
        QFETCH(QStringList, journal);

        Fixture f(4);
        // SetStartPage() takes an index, not an id: from 20 gives index 1.
        f.sheet.SetStartPage(f.sheet.IndexOfId(from));
        f.show();
        QCOMPARE(f.shown(), from);
        (byNext ? f.page(from).next : f.page(from).back) = answer;
        // Set after the sheet is shown, so these answers affect only the move and not the opening.
        for (int id : declining)
            f.page(id).accepts = false;
        byNext ? f.sheet.PressNext() : f.sheet.PressBack();
        QCOMPARE(f.shown(), shownAfter);
        QCOMPARE(f.journal, journal);
    }

    void aPageThatWillNotLetGoHoldsForBackAsForNext()
    {
        Fixture f(3);
        f.sheet.SetStartPage(1);
        f.show();
        f.page(20).letsGo = false;
        f.button(QStringLiteral("nextButton"))->click();
        QCOMPARE(f.shown(), 20);
        f.button(QStringLiteral("backButton"))->click();
        QCOMPARE(f.shown(), 20);
        // A refusal stops the move before any other page is asked to enter, so there are two
        // refusals and no "enter".
        QCOMPARE(f.journal, (texts({"leave 20 refused", "leave 20 refused"})));
    }

    void theButtonsArePlacedByTheActivePage()
    {
        Fixture f(2);
        f.page(10).buttons = WizardSheet::Next;
        f.page(20).buttons = WizardSheet::Back | WizardSheet::Finish;
        f.show();
        QPushButton* back = f.button(QStringLiteral("backButton"));
        QPushButton* next = f.button(QStringLiteral("nextButton"));
        QPushButton* finish = f.button(QStringLiteral("finishButton"));
        QVERIFY(!back->isEnabled());
        QVERIFY(next->isVisible() && !finish->isVisible());
        // Back is not offered: pressing it anyway does nothing.
        f.sheet.PressBack();
        QCOMPARE(f.shown(), 10);
        next->click();
        QCOMPARE(f.shown(), 20);
        QVERIFY(back->isEnabled());
        QVERIFY(!next->isVisible());
        QVERIFY(finish->isVisible() && finish->isEnabled());
        f.sheet.SetWizardButtons(WizardSheet::Back | WizardSheet::DisabledFinish);
        QVERIFY(finish->isVisible() && !finish->isEnabled());
        // The page itself would agree to finish, so the sheet stays open only because the button
        // is disabled.
        f.sheet.PressFinish();
        QVERIFY(f.sheet.isVisible());
    }

    void finishAndCancelEndTheSheet_data()
    {
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("pageFinishes");
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("result");
        QTest::newRow("finish") << QStringLiteral("finishButton") << true << false << int(QDialog::Accepted);
        // The -1 is a filler: the result is compared only when the sheet has closed.
        QTest::newRow("finish kept by the page") << QStringLiteral("finishButton") << false << true << -1;
        // Renaming changes the label only; the button is still found by its object name and still
        // rejects.
        QTest::newRow("cancel, renamed Done") << QStringLiteral("cancelButton") << true << false << int(QDialog::Rejected);
    }

    void finishAndCancelEndTheSheet()
    {
        QFETCH(QString, press);
        QFETCH(bool, pageFinishes);
        QFETCH(bool, open);
        QFETCH(int, result);
        Fixture f(1);
        f.page(10).buttons = WizardSheet::Back | WizardSheet::Finish;
        f.page(10).finishes = pageFinishes;
        f.sheet.SetCancelText(QStringLiteral("Done"));
        f.show();
        QCOMPARE(f.button(QStringLiteral("cancelButton"))->text(), QStringLiteral("Done"));
        f.button(press)->click();
        QCOMPARE(f.sheet.isVisible(), open);
        if (!open)
            QCOMPARE(f.sheet.result(), result);
    }

    void aPageThatEndsTheSheetInItsNextMovesNothing()
    {
        Fixture f(2);
        f.show();
        f.page(10).endsOnNext = true;
        f.sheet.PressNext();
        QVERIFY(!f.sheet.isVisible());
        QCOMPARE(f.sheet.result(), int(QDialog::Accepted));
        // The sheet ended inside OnWizardNext(), so page 10 was not asked to leave and page 20 was
        // not entered.
        QCOMPARE(f.journal, QStringList{});
        QCOMPARE(f.shown(), 10);
    }
};

int main(int argc, char* argv[])
{
    // The application object must exist before the fixtures create any widget.
    QApplication application(argc, argv);
    TestWizardSheet test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_wizardsheet.moc"
