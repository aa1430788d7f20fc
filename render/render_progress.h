#pragma once

#include "model/render_state.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace kalmor {

// Where a final render shows its progress: the GUI's status line, the
// command line's progress bar. A render reports only when the percentage
// changes, so an implementation may repaint on every call.
class RenderProgress {
public:
    virtual ~RenderProgress() = default;
    // prefix names the layer ("Наложение рамки: "), percent is 0..100.
    virtual void report(const QString& prefix, int percent) = 0;
    // The render has ended; the status text goes away.
    virtual void clear() = 0;
};

// Counts the cells of one layer in the render state's progress counters and
// passes the percentage on when it changes. Previews count but stay silent.
class LayerProgress {
public:
    LayerProgress(RenderState& state, RenderProgress* sink, const QString& prefix, std::int64_t total)
        : m_state(state), m_sink(state.finalRender ? sink : nullptr), m_prefix(prefix)
    {
        m_state.progressCount = 0;
        m_state.progressTotal = int(std::min<std::int64_t>(total, std::numeric_limits<int>::max()));
    }

    void step()
    {
        ++m_state.progressCount;
        if (!m_sink || m_state.progressTotal <= 0)
            return;
        const int percent = int(std::int64_t(m_state.progressCount) * 100 / m_state.progressTotal);
        if (percent != m_lastPercent) {
            m_lastPercent = percent;
            m_sink->report(m_prefix, percent);
        }
    }

    // As many steps at once; a sink still hears every percentage.
    void steps(std::int64_t count)
    {
        if (m_sink && m_state.progressTotal > 0) {
            for (std::int64_t i = 0; i < count; ++i)
                step();
            return;
        }
        m_state.progressCount += int(count);
    }

private:
    RenderState& m_state;
    RenderProgress* m_sink;
    QString m_prefix;
    int m_lastPercent = -1;
};

} // namespace kalmor
