#pragma once
// Paired, interleaved rounds: each round times the reference and the program's own work back to
// back, which one goes first alternating, so a loaded machine slows both sides of a round alike.
// The figures are medians: of each side, and of the per-round ratios (own / reference).

#include <algorithm>
#include <chrono>
#include <vector>

namespace vireloom::bench {

struct PairedFigures {
    double referenceMs = 0;
    double ownMs = 0;
    double ratio = 0; ///< median of own / reference over the rounds
    int rounds = 0;
};

inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename Work>
double Milliseconds(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// Collects the rounds of one paired benchmark.
class PairedRounds {
public:
    /// \brief One round: both sides timed back to back; the own side's time in milliseconds.
    template <typename Reference, typename Own>
    double Round(Reference&& reference, Own&& own)
    {
        double referenceMs = 0;
        double ownMs = 0;
        if (m_ownFirst) {
            ownMs = Milliseconds(own);
            referenceMs = Milliseconds(reference);
        } else {
            referenceMs = Milliseconds(reference);
            ownMs = Milliseconds(own);
        }
        m_ownFirst = !m_ownFirst;
        m_reference.push_back(referenceMs);
        m_own.push_back(ownMs);
        if (referenceMs > 0)
            m_ratios.push_back(ownMs / referenceMs);
        return ownMs;
    }

    PairedFigures Figures() const
    {
        return {Median(m_reference), Median(m_own), Median(m_ratios), static_cast<int>(m_own.size())};
    }

private:
    std::vector<double> m_reference;
    std::vector<double> m_own;
    std::vector<double> m_ratios;
    bool m_ownFirst = false;
};

} // namespace vireloom::bench
