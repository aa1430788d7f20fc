#pragma once

// What a batch tells on stderr while it runs: a bar redrawn in place on a
// terminal, a line per tenth done otherwise, and the bad rows as they come.
// Safe to call from every worker.

#include <QString>

#include <mutex>

namespace kalmor {

class BatchProgress {
public:
    BatchProgress(int total, bool quiet, bool terminal);
    ~BatchProgress();

    void done();                          // one more image made (or given up)
    void tell(const QString& message);    // one line "kalmor-render: message", an error or a warning

private:
    void draw();  // with mutex_ held

    std::mutex mutex_;
    const int total_;
    const bool quiet_;
    const bool terminal_;
    int done_ = 0;
    int lastTenth_ = 0;
    bool barShown_ = false;
};

} // namespace kalmor
