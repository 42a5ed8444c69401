// The fuzz targets: number text, formula typesetting and keep records, fed any bytes.

#include "fuzz_targets.h"

#include "pourbaix/pourbaix_composer.h"
#include "records/record.h"
#include "shell/core/plot_types.h"
#include "shell/graphics.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"

#include <QImage>
#include <QPainter>
#include <QString>

#include <array>
#include <cmath>
#include <vector>

namespace fuzz {

namespace {

// Four entry points cut raw bytes into texts and small numbers through Input, hand them to the
// routines under test and pass what must hold to check, which calls the hook held here. If the
// hook returns, the target carries on and still returns 0. The hook, the static picture and
// Module1 are shared by the whole process, so targets must run one at a time.
FailureHook failureHook = nullptr;

void check(bool holds, const char *what)
{
    // With no hook set, a broken invariant goes unnoticed.
    if (!holds && failureHook != nullptr) {
        failureHook(what);
    }
}

// Reads the input front to back: small numbers and texts cut at a 0 byte.
class Input
{
public:
    Input(const std::uint8_t *data, std::size_t size)
        : data_(data)
        , size_(size)
    { }
    bool empty() const { return at_ >= size_; }
    // Gives 0 past the end, so a short input still fills every field and callers need no length
    // check.
    int byte() { return at_ < size_ ? data_[at_++] : 0; }
    // Takes the bytes up to the next 0 or the end and steps over that 0. Two zeros in a row
    // therefore give an empty text, as does reading past the end.
    QString text()
    {
        const std::size_t from = at_;
        while (at_ < size_ && data_[at_] != 0) {
            ++at_;
        }
        // Bytes that are not valid UTF-8 turn into replacement characters, so any input yields a
        // usable text.
        const QString t = QString::fromUtf8(reinterpret_cast<const char *>(data_ + from),
                                            static_cast<qsizetype>(at_ - from));
        if (at_ < size_) {
            ++at_; // the 0 byte
        }
        return t;
    }

private:
    const std::uint8_t *data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// The patterns of the windows and records.
const std::array<const char *, 10> kPatterns {"0.0",     "0.000", "-0.000", "+0.000",     "-##.000",
                                              "+##.000", "+#",    "#.00e",  "0.0000000e", " M   "};

// Finds the letters anywhere and in any case, also inside a longer word.
bool hasNan(const QString &t)
{
    return t.contains(QStringLiteral("nan"), Qt::CaseInsensitive);
}

// Typesets text with Module1.subscript at a text size of `pixels` into a
// picture, through the recorder, and checks that every piece lands at a
// finite point.
void typesetFinite(const QString &text, int pixels, const char *failure)
{
    static QImage image(480, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    Graphics g(painter, image.width(), image.height());
    std::vector<DrawRecord> records;
    g.setRecorder(&records);
    g.setTextSize(pixels);
    Module1.subscript(g, text, 10.0f, 60.0f);
    for (const DrawRecord &r : records) {
        check(std::isfinite(r.x1) && std::isfinite(r.y1), failure);
    }
}

} // namespace

void setFailureHook(FailureHook hook)
{
    failureHook = hook;
}

int numberText(const std::uint8_t *data, std::size_t size)
{
    Input in(data, size);
    const QString typed = in.text();
    const QString pattern = in.text();
    const double x = Val(typed);
    check(std::isfinite(x), "Val gave a value that is not finite");
    // Compared exactly, without a tolerance: the text has to carry enough digits to give back the
    // same double.
    check(Val(Str(x)) == x, "Str of a double does not read back");
    const auto single = static_cast<float>(x);
    // A double beyond the float range, such as 1e300, becomes infinite as a single and has no
    // read-back to check.
    if (std::isfinite(single)) {
        check(static_cast<float>(Val(Str(single))) == single, "Str of a single does not read back");
    }
    for (const char *p : kPatterns) {
        // Only the text of the double is examined. The single may be infinite, so its Format call
        // merely has to return.
        const QString t = Format(x, QString::fromLatin1(p));
        check(!hasNan(t), "Format of a finite value wrote nan");
        (void)Format(single, QString::fromLatin1(p));
    }
    (void)Format(x, pattern);
    (void)startsWithNumber(typed);
    return 0;
}

int typesetting(const std::uint8_t *data, std::size_t size)
{
    Input in(data, size);
    const QString formula = in.text();
    const QString characters = in.text();
    // Runs from -8 to 247, so starts before the text and past its end both occur.
    const int start = in.byte() - 8;
    const Integer found = Module1.cpos(formula, characters, start);
    check(found >= 0 && found <= formula.size(), "cpos gave a position outside the text");
    (void)Module1.formulacharge(formula);

    // Text sizes run from 8 to 31 pixels: a byte of 30 gives 8 + 6 = 14, an exhausted input 8.
    typesetFinite(formula, 8 + in.byte() % 24, "subscript drew at a point that is not finite");
    return 0;
}

int record(const std::uint8_t *data, std::size_t size)
{
    Input in(data, size);
    // Drops what the previous input left in the shared state; otherwise a failure might not repeat
    // from its own bytes alone.
    resetModule1();
    SharedState &m = Module1;
    // A plot type with a record layout.
    std::vector<Integer> codes;
    for (Integer code = 0; code <= 60; ++code) {
        if (recordLayout(code) != nullptr) {
            codes.push_back(code);
        }
    }
    // The remainder below would divide by zero with no codes.
    if (codes.empty()) {
        return 0;
    }
    // The byte picks a position in the list of codes, not a code, so adding a record layout can
    // make an existing seed select another plot type.
    m.itype = codes[static_cast<std::size_t>(in.byte()) % codes.size()];
    m.no = 1 + in.byte() % 20;
    m.imL = in.byte() % 2;
    m.ires = in.byte() % 5;
    // Stops once the input is used up, so series after that point, though counted in m.no, keep
    // their reset state. The order of the reads is the format of the seeds: a full series takes 9
    // single bytes and then 386 texts, and adding, moving or removing a read changes the meaning
    // of all that follows.
    for (Integer s = 1; s <= m.no && !in.empty(); ++s) {
        // Counts as the windows set them, values and texts as anything.
        m.nK(s) = in.byte() % 8;
        m.nK2(s) = in.byte() % 4;
        m.ior(s) = in.byte() % 2;
        m.iMs(s) = in.byte() % 2;
        m.ab(s) = in.byte() % 2 == 0 ? -1 : 1;
        m.Kalog(s) = in.byte() % 2;
        m.Kflog(s) = in.byte() % 2;
        m.Kslog(s) = in.byte() % 2;
        m.iDavies(s) = in.byte() % 2;
        // Each call consumes one text, so the order of the assignments below matters.
        const auto value = [&] { return static_cast<Single>(Val(in.text())); };
        m.C(s) = value();
        m.B(s) = value();
        m.mL(s) = value();
        m.pH(s) = value();
        m.ref(s) = value();
        m.CM(s) = value();
        m.CL(s) = value();
        m.ionicstrength(s) = value();
        for (Integer j = 1; j <= 6; ++j) {
            m.Ka(j, s) = value();
            m.Kf(j, s) = value();
        }
        for (Integer j = 0; j <= 7; ++j) {
            for (Integer k = 0; k <= 3; ++k) {
                m.EE(k, j, s) = value();
                m.EH(k, j, s) = value();
                // ER is filled one j short of EE and EH. The skipped step consumes no input
                // either.
                if (j <= 6) {
                    m.ER(k, j, s) = value();
                }
            }
        }
        for (Integer k = 0; k <= 13; ++k) {
            m.Katext(k, s) = in.text();
        }
        for (Integer k = 0; k <= 15; ++k) {
            m.Kftext(k, s) = in.text();
            m.cyclic(k, s) = in.text();
        }
        for (Integer k = 0; k <= 9; ++k) {
            for (Integer r = 0; r <= 5; ++r) {
                m.Ktext(r, k, s) = in.text();
                m.EHtext(r, k, s) = in.text();
                // EEtext and ERtext stop at k = 8, one before the other two, again without
                // consuming input.
                if (k <= 8) {
                    m.EEtext(r, k, s) = in.text();
                    m.ERtext(r, k, s) = in.text();
                }
            }
        }
    }
    const Record r = composeRecord(m.itype);
    const QString text = r.text();
    // An empty record passes; otherwise the last character has to be a newline.
    check(text.isEmpty() || text.endsWith(QLatin1Char('\n')), "a record line has no line end");
    return 0;
}

int composer(const std::uint8_t *data, std::size_t size)
{
    Input in(data, size);
    pourbaix::RowTexts row;
    row.element = in.text();
    row.species = in.text();
    row.other = in.text();
    row.master = in.text();
    row.otherCoefficient = in.text();
    row.masterCoefficient = in.text();
    row.electronCoefficient = in.text();
    const QString composed = pourbaix::composeHalfReaction(row);
    // A nan is excused when the fields bring it themselves. Joining them also excuses one formed
    // across a border: "Na" followed by "Ni" contains "NaN" when case is ignored.
    check(!hasNan(composed)
              || hasNan(row.element + row.species + row.other + row.master + row.otherCoefficient
                        + row.masterCoefficient + row.electronCoefficient),
          "the composer wrote nan of its own");

    typesetFinite(composed, 12, "a composed half reaction drew at a point that is not finite");
    return 0;
}

} // namespace fuzz
