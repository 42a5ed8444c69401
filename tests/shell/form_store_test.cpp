// A form stored whole or not at all (FormStore), what it leaves as it is, a
// series copied whole, and the one run of typing (TypingRun): each text of
// a run applied to the state before the typing began, a refused one leaving
// exactly that state and the mirrored fields' texts of then.

#include "shell/form_store.h"
#include "shell/input_window.h"
#include "shell/shared_state.h"
#include "support/gui_test.h"

#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <memory>
#include <set>

namespace {

QString sharedStateHeader()
{
    QFile file(QStringLiteral(ZORVA_SOURCE_DIR "/src/shell/shared_state.h"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The names of the members of SharedState declared in its header with a
// declaration matching `pattern` (capture 1 the name).
QStringList declared(const QString &pattern)
{
    const QString header = sharedStateHeader();
    const qsizetype from = header.indexOf(QStringLiteral("class SharedState"));
    const qsizetype to = header.indexOf(QStringLiteral("extern SharedState Module1"));
    QStringList names;
    if (from < 0 || to < 0) {
        return names;
    }
    const QRegularExpression re(pattern, QRegularExpression::MultilineOption);
    auto it = re.globalMatch(header.mid(from, to - from));
    while (it.hasNext()) {
        names.append(it.next().captured(1));
    }
    return names;
}

// The flags a refused form's store puts back: options a form may not
// change, but a message box of a form may stand while the user sets them,
// and a store puts back all it does not hold.
struct PutBack
{
    const char *name;
    bool SharedState::*flag;
};
constexpr PutBack putBack[] = {
    {"track", &SharedState::track},
    {"btype", &SharedState::btype},
    {"plottitle", &SharedState::plottitle},
    {"plotnote", &SharedState::plotnote},
};

Refusals oneRefusal()
{
    Refusals r;
    r.append(QStringLiteral("Ka1"), Refusal::NotANumber);
    return r;
}

class FormStoreTest : public GuiTest
{ };

} // namespace

// A new flag of the shared state must be named: held as it is by a refused
// store (an open flag: a window opened while the store's box stood must not
// be taken for closed) or put back with the form. Each does what its list
// says.
TEST_F(FormStoreTest, EveryFlagIsHeldOrPutBack)
{
    const QStringList flags = declared(QStringLiteral("^\\s*bool\\s+(\\w+)\\s*(?:=|;)"));
    ASSERT_GE(flags.size(), 20) << "the header was not read";
    std::set<QString> named;
    for (const FormStore::HeldFlag &h : FormStore::heldFlags()) {
        named.insert(QString::fromLatin1(h.name));
    }
    for (const PutBack &p : putBack) {
        EXPECT_TRUE(named.insert(QString::fromLatin1(p.name)).second) << p.name;
    }
    for (const QString &flag : flags) {
        EXPECT_EQ(named.count(flag), 1u)
            << flag.toStdString()
            << " is neither held by FormStore::heldFlags nor put back by a refused store";
        if (flag.endsWith(QLatin1String("isopen"))) {
            EXPECT_TRUE(std::any_of(
                FormStore::heldFlags().begin(), FormStore::heldFlags().end(),
                [&](const FormStore::HeldFlag &h) { return flag == QLatin1String(h.name); }))
                << flag.toStdString() << ": an open flag a refused store would put back";
        }
    }
    EXPECT_EQ(named.size(), static_cast<std::size_t>(flags.size()));

    // What each list says happens.
    for (const FormStore::HeldFlag &h : FormStore::heldFlags()) {
        const bool was = Module1.*h.flag;
        FormStore store(QStringLiteral("WindowKa"), 1);
        Module1.*h.flag = !was;
        EXPECT_FALSE(store.finish(oneRefusal()));
        EXPECT_EQ(Module1.*h.flag, !was) << h.name << " is put back";
        Module1.*h.flag = was;
    }
    for (const PutBack &p : putBack) {
        const bool was = Module1.*p.flag;
        FormStore store(QStringLiteral("WindowKa"), 1);
        Module1.*p.flag = !was;
        EXPECT_FALSE(store.finish(oneRefusal()));
        EXPECT_EQ(Module1.*p.flag, was) << p.name << " is not put back";
    }
    // The drawing surface stays, the form goes.
    FormStore store(QStringLiteral("WindowKa"), 1);
    Module1.canvaswidth += 7;
    Module1.pf = 2.5f;
    Module1.C(1) = 0.25f;
    EXPECT_FALSE(store.finish(oneRefusal()));
    EXPECT_EQ(Module1.pf, 2.5f);
    EXPECT_NE(Module1.C(1), 0.25f);
    EXPECT_EQ(refusalWarning(Module1.refusedForms.of(QStringLiteral("WindowKa"), 1)),
              refusalWarning(oneRefusal()));
}

// Every array with a slot per series is copied whole: a new array is not
// left out of the series an Overlay adds.
TEST_F(FormStoreTest, CopySeriesCopiesEveryArrayOfASeries)
{
    QStringList arrays = declared(QStringLiteral("Array<[\\d,\\s]*\\b20>\\s*(\\w+)\\s*;"));
    ASSERT_GE(arrays.size(), 40) << "the header was not read";
    QStringList copied = seriesArrayNames();
    arrays.sort();
    copied.sort();
    EXPECT_EQ(copied, arrays);

    Module1.Ka(3, 2) = 1e-5f;
    Module1.Katext(4, 2) = QStringLiteral("5");
    Module1.Kw(2) = 1e-14;
    Module1.Ks(3, 10, 2) = 7.0f;
    Module1.formTaken(2) = 1;
    Module1.Ka(3, 5) = 9.0f;
    Module1.copySeries(2, 5);
    EXPECT_EQ(Module1.Ka(3, 5), 1e-5f);
    EXPECT_EQ(Module1.Katext(4, 5), "5");
    EXPECT_EQ(Module1.Kw(5), 1e-14);
    EXPECT_EQ(Module1.Ks(3, 10, 5), 7.0f);
    EXPECT_EQ(Module1.formTaken(5), 1);
    EXPECT_EQ(Module1.Ka(3, 2), 1e-5f); // the source stays
    EXPECT_THROW(Module1.copySeries(2, 21), std::out_of_range);
}

namespace {

// A live field as the windows build one: each change stores the field's
// number as Module1.ndicator (whole or not at all) and mirrors a taken text
// into a second field, whose own change stores it as Module1.C(1).
class TypingRunTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        live = std::make_unique<QLineEdit>();
        mirror = std::make_unique<QLineEdit>();
        QObject::connect(live.get(), &QLineEdit::textChanged, live.get(), [this] { changed(); });
        QObject::connect(mirror.get(), &QLineEdit::textChanged, mirror.get(), [this] {
            EXPECT_FALSE(static_cast<bool>(TypingRun::step(mirror.get())))
                << "a mirrored text is no typing";
            Module1.C(1) = singleOf(mirror->text());
            if (TypingRun::field() == live.get()) {
                // An echo while the typed change is handled never reaches
                // the user's text.
                InputWindow::mirrorText(live.get(), mirror->text() + QLatin1Char('0'));
            }
        });
        mirror->setText(QStringLiteral("7"));
        live->setText(QStringLiteral("7"));
        Module1.ndicator = 7.0f;
        Module1.C(1) = 0.1f;
        Module1.doprocess = true; // the user types with processing on
        ranFrom.clear();
    }
    void TearDown() override
    {
        TypingRun::end();
        live.reset();
        mirror.reset();
        GuiTest::TearDown();
    }

    void changed()
    {
        const TypingRun::Step typed = TypingRun::step(live.get());
        ranFrom.push_back(Module1.ndicator);
        FormStore form(QStringLiteral("WindowIndicator"), 0);
        Refusals refused;
        Module1.ndicator
            = singleOf(live->text(), QStringLiteral("indicator pH"), refused, Module1.ndicator);
        if (!form.finish(refused)) {
            if (typed) {
                TypingRun::refused(live.get());
            }
            return;
        }
        InputWindow::mirrorText(mirror.get(), live->text());
    }

    std::unique_ptr<QLineEdit> live;
    std::unique_ptr<QLineEdit> mirror;
    std::vector<Single> ranFrom; // ndicator as each change began its store
};

} // namespace

// "8.55", Backspace, ",": every text is applied to 7, the centre before the
// typing; the refused end leaves 7 and the mirror's "7", and the mirror's
// own store of "7" again.
TEST_F(TypingRunTest, ARefusedEndLeavesTheStateAndTheMirrorsOfBeforeTheRun)
{
    live->end(false);
    live->selectAll();
    QTest::keyClicks(live.get(), "8.55");
    EXPECT_EQ(Module1.ndicator, 8.55f);
    EXPECT_EQ(mirror->text(), "8.55");
    EXPECT_EQ(Module1.C(1), 8.55f);
    QTest::keyClick(live.get(), Qt::Key_Backspace);
    EXPECT_EQ(Module1.ndicator, 8.5f);
    QTest::keyClick(live.get(), ',');
    EXPECT_EQ(live->text(), "8.5,");
    EXPECT_EQ(Module1.ndicator, 7.0f);
    EXPECT_EQ(Module1.C(1), 0.1f) << "the state of before the run, not the mirror's store";
    EXPECT_EQ(mirror->text(), "7");
    EXPECT_FALSE(Module1.refusedForms.of(QStringLiteral("WindowIndicator"), 0).isEmpty());
    for (const Single from : ranFrom) {
        EXPECT_EQ(from, 7.0f) << "a text of the run applied to another state";
    }
    EXPECT_EQ(TypingRun::field(), live.get());
    // Mended in the same run: taken from 7 again, and mirrored.
    QTest::keyClick(live.get(), Qt::Key_Backspace);
    QTest::keyClick(live.get(), '2');
    EXPECT_EQ(Module1.ndicator, 8.52f);
    EXPECT_EQ(mirror->text(), "8.52");
    EXPECT_TRUE(Module1.refusedForms.of(QStringLiteral("WindowIndicator"), 0).isEmpty());

    // Outside the handling of a typed change, a text written there comes
    // from another field's edit: the run ends, and the text is written.
    InputWindow::mirrorText(live.get(), QStringLiteral("6"));
    EXPECT_EQ(live->text(), "6");
    EXPECT_EQ(TypingRun::field(), nullptr);
    EXPECT_EQ(Module1.ndicator, 6.0f);
}

// Return ends the run: a text refused after it leaves what the run took.
// A text written by code is no typing and ends the run of its field.
TEST_F(TypingRunTest, TheRunEndsWithItsEditingOrAWriteByCode)
{
    live->selectAll();
    QTest::keyClicks(live.get(), "9");
    QTest::keyClick(live.get(), Qt::Key_Return);
    EXPECT_EQ(TypingRun::field(), nullptr);
    QTest::keyClicks(live.get(), "x");
    EXPECT_EQ(Module1.ndicator, 9.0f);
    EXPECT_EQ(mirror->text(), "9");

    live->setText(QStringLiteral("3"));
    EXPECT_EQ(TypingRun::field(), nullptr);
    EXPECT_EQ(Module1.ndicator, 3.0f);
    QTest::keyClicks(live.get(), "abc");
    EXPECT_EQ(Module1.ndicator, 3.0f);
    EXPECT_EQ(mirror->text(), "3");
    // The field deleted (its window closed) ends the run.
    EXPECT_EQ(TypingRun::field(), live.get());
    live.reset();
    EXPECT_EQ(TypingRun::field(), nullptr);
}
