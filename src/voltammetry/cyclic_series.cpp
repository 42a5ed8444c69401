// The voltammetry bridge: parameters read out of Module1 and the runs cache of the simulations.

#include "voltammetry/cyclic_series.h"

#include "plot/core/kept_threads.h"
#include "shell/field_values.h"
#include "shell/form_store.h"
#include "shell/input_window.h"
#include "shell/numtext.h"
#include "voltammetry/cyclic_list.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace cyclic {

// Writes the runs of CyclicResults; only the cache below does.
struct CyclicResultsAccess
{
    static int &count(CyclicResults &r) { return r.count_; }
    static zorva::CyclicRun &run(CyclicResults &r, int s)
    {
        return r.runs_[static_cast<std::size_t>(s)];
    }
};

namespace {

constexpr int kFields = 16; // fields 1..16 of a series feed its run
constexpr int kMaxSeries = 20;

// The inputs a cached run was simulated from.
struct Key
{
    bool valid = false;
    QStringList texts; // fields 1..16
    Integer ires = 0;
    bool drawn = false; // cyclicDrawn when simulated (or left empty)
};

struct Cache
{
    CyclicResults results;
    std::array<Key, kMaxSeries + 1> keys;
    CyclicSimulator simulator = &zorva::simulateCyclic;
    long long simulations = 0;
};

Cache &cache()
{
    static Cache c;
    return c;
}

QStringList fieldTexts(const SharedState &m, Integer s)
{
    QStringList texts;
    texts.reserve(kFields);
    for (Integer k = 1; k <= kFields; ++k) {
        texts.append(m.cyclic(k, s));
    }
    return texts;
}

bool allFinite(const std::vector<float> &v)
{
    return std::all_of(v.begin(), v.end(), [](float x) { return std::isfinite(x); });
}

// A run the views can draw: arrays of the sizes its grid gives, finite
// values. Anything else counts as not simulated.
bool drawable(const zorva::CyclicRun &r)
{
    if (!r.simulated || r.Nt < 1 || r.Nx < 2 || r.Nt % zorva::kProfileStride != 0) {
        return false;
    }
    const auto steps = static_cast<std::size_t>(r.Nt) + 1;
    return r.t.size() == steps && r.E.size() == steps && r.i.size() == steps
        && r.profiles.size() == r.profileCount() * 4 * static_cast<std::size_t>(r.Nx)
        && std::isfinite(r.T) && std::isfinite(r.dx) && std::isfinite(r.C) && allFinite(r.t)
        && allFinite(r.E) && allFinite(r.i) && allFinite(r.profiles);
}

Integer seriesCount(const SharedState &m)
{
    return std::clamp<Integer>(m.no, 0, kMaxSeries);
}

// Holds the results list in its reset state while the runs change, however
// the change ends.
class ListReset
{
public:
    ListReset() { cyclicListAboutToChange(); }
    ~ListReset() { cyclicListChanged(); }
    ListReset(const ListReset &) = delete;
    ListReset &operator=(const ListReset &) = delete;
};

} // namespace

const zorva::CyclicRun &CyclicResults::run(Integer s) const
{
    if (s < 1 || s > count_) {
        throw std::out_of_range("voltammetry series " + std::to_string(s) + " outside 1.."
                                + std::to_string(count_));
    }
    return runs_[static_cast<std::size_t>(s)];
}

Refusals cyclicOutOfRange(const SharedState &m, Integer s)
{
    static const char *const names[] = {"",          "E\u00b01",      "n1",          "E\u00b02",
                                        "n2",        "mol/L",         "A",           "D",
                                        "ke1",       "kc1",           "ke2",         "kc2",
                                        "scan rate", "initial volts", "upper volts", "lower volts"};
    // Fields 5..12 are quantities that cannot be below zero: the bulk
    // concentration (mol/L), the electrode area (cm\u00b2), the diffusion
    // coefficient (cm\u00b2/s), the four rate constants (cm/s, 1/s) and the
    // scan rate (V/s). A zero keeps its meaning (no current, no decay, no
    // sweep: the window warns of it).
    constexpr Integer firstQuantity = 5;
    constexpr Integer lastQuantity = 12;
    Refusals refused;
    for (Integer k = 1; k <= 15; ++k) {
        const QString name = QString::fromUtf8(names[k]);
        const QString &typed = m.cyclic(k, s);
        if (k >= firstQuantity && k <= lastQuantity) {
            quantityOf(typed, name, refused, 0.0f);
        } else {
            singleOf(typed, name, refused);
        }
    }
    return refused;
}

bool cyclicDrawn(const SharedState &m, Integer s)
{
    return seriesAnswers(m, s) && cyclicOutOfRange(m, s).isEmpty();
}

zorva::CyclicParameters cyclicParameters(const SharedState &m, Integer s)
{
    const auto text = [&](Integer k) -> const QString & { return m.cyclic(k, s); };
    const auto number = [&](Integer k) { return singleOf(text(k)); };
    zorva::CyclicParameters p;
    p.E1 = text(1).isEmpty() ? 12.0f : number(1);
    p.n1 = number(2);
    p.E2 = text(3).isEmpty() ? -12.0f : number(3);
    p.n2 = number(4);
    p.couple1On = !text(1).isEmpty() && !text(2).isEmpty();
    p.couple2On = !text(3).isEmpty() && !text(4).isEmpty();
    p.C = number(5);
    p.A = number(6);
    p.D = number(7);
    p.ke1 = number(8);
    p.kc1 = number(9);
    p.ke2 = number(10);
    p.kc2 = number(11);
    p.v = number(12);
    p.E0 = number(13);
    p.upper = number(14);
    p.lower = number(15);
    p.falling = text(16).compare(QLatin1String("falling"), Qt::CaseInsensitive) == 0;
    return p;
}

const CyclicResults &cyclicResults(const SharedState &m)
{
    Cache &c = cache();
    const auto n = static_cast<int>(seriesCount(m));
    const Integer ires = m.ires;

    std::array<QStringList, kMaxSeries + 1> texts;
    std::array<bool, kMaxSeries + 1> drawn {};
    bool changed = n != c.results.count();
    for (int s = 1; s <= n; ++s) {
        texts[static_cast<std::size_t>(s)] = fieldTexts(m, s);
        const Key &key = c.keys[static_cast<std::size_t>(s)];
        drawn[static_cast<std::size_t>(s)] = cyclicDrawn(m, s);
        changed = changed || !key.valid || key.ires != ires
            || key.texts != texts[static_cast<std::size_t>(s)]
            || key.drawn != drawn[static_cast<std::size_t>(s)];
    }
    if (!changed) {
        return c.results;
    }

    const ListReset reset;
    CyclicResultsAccess::count(c.results) = 0;
    // The series to simulate, each into the run it had (its storage reused).
    // A failure leaves the keys invalid, so the same inputs meet it again at
    // the next drawing.
    std::array<int, kMaxSeries> todo {};
    std::array<zorva::CyclicParameters, kMaxSeries + 1> parameters {};
    int count = 0;
    for (int s = 1; s <= n; ++s) {
        Key &key = c.keys[static_cast<std::size_t>(s)];
        const auto at = static_cast<std::size_t>(s);
        if (!key.valid || key.ires != ires || key.texts != texts[at] || key.drawn != drawn[at]) {
            if (!drawn[at]) {
                // A refused number, or a series that holds no taken form,
                // drives nothing: the run is emptied (no step of an earlier
                // run stays in the list) and kept for these texts like a
                // simulated one.
                zorva::CyclicRun &run = CyclicResultsAccess::run(c.results, s);
                run.simulated = false;
                run.t.clear();
                run.E.clear();
                run.i.clear();
                key.texts = std::move(texts[at]);
                key.ires = ires;
                key.drawn = false;
                key.valid = true;
                continue;
            }
            key.valid = false;
            parameters[static_cast<std::size_t>(s)] = cyclicParameters(m, s);
            todo[static_cast<std::size_t>(count++)] = s;
        }
    }
    c.simulations += count;
    const int resolution = static_cast<int>(std::clamp<Integer>(ires, 0, 4));
    const auto simulate = [&](int s) {
        zorva::CyclicRun &run = CyclicResultsAccess::run(c.results, s);
        c.simulator(parameters[static_cast<std::size_t>(s)], resolution, run);
        run.simulated = drawable(run);
    };
    // The program's own simulation keeps its work space per thread, and each
    // series writes only its own run: several series are simulated side by
    // side on the kept threads, one series at a time each. A test's simulator
    // runs on this thread alone. A failure is thrown here either way.
    if (c.simulator == &zorva::simulateCyclic && count > 1) {
        zorva::forEachOnThreads(count,
                                [&](int i, int) { simulate(todo[static_cast<std::size_t>(i)]); });
    } else {
        for (int i = 0; i < count; ++i) {
            simulate(todo[static_cast<std::size_t>(i)]);
        }
    }
    for (int i = 0; i < count; ++i) {
        const auto s = static_cast<std::size_t>(todo[static_cast<std::size_t>(i)]);
        c.keys[s].texts = std::move(texts[s]);
        c.keys[s].ires = ires;
        c.keys[s].drawn = true;
        c.keys[s].valid = true;
    }
    CyclicResultsAccess::count(c.results) = n;
    return c.results;
}

const CyclicResults &lastCyclicResults()
{
    return cache().results;
}

QStringList cyclicInputs(const SharedState &m)
{
    QStringList inputs;
    const Integer n = seriesCount(m);
    for (Integer s = 1; s <= n; ++s) {
        inputs.append(fieldTexts(m, s));
    }
    inputs.append(QString::number(n));
    inputs.append(QString::number(m.ires));
    return inputs;
}

Envelope cyclicEnvelope(const SharedState &m)
{
    const Integer n = seriesCount(m);
    bool any = false;
    double upper = 0.0;
    double lower = 0.0;
    for (Integer s = 1; s <= n; ++s) {
        if (!cyclicDrawn(m, s)) {
            continue;
        }
        const double u = fieldValue(m.cyclic(14, s));
        const double l = fieldValue(m.cyclic(15, s));
        upper = any ? std::max(upper, u) : u;
        lower = any ? std::min(lower, l) : l;
        any = true;
    }
    return {toSingle(lower), toSingle(upper)};
}

long long cyclicSimulationCount()
{
    return cache().simulations;
}

void setCyclicSimulator(CyclicSimulator simulator)
{
    cache().simulator = simulator != nullptr ? simulator : &zorva::simulateCyclic;
    clearCyclicCache();
}

void clearCyclicCache()
{
    Cache &c = cache();
    const ListReset reset;
    for (Key &key : c.keys) {
        key = Key {};
    }
    CyclicResultsAccess::count(c.results) = 0;
}

} // namespace cyclic
