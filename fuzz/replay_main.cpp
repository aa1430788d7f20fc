// kalmor_fuzz_replay TARGET FOLDER...: runs every file in the folders through
// the entry point of the fuzz target TARGET, in an ordinary build without
// libFuzzer, so the seeds and every input that ever failed keep passing.
// A missing folder is skipped (a target may have no regressions yet), but
// finding no input at all fails: the folders are then named wrong.

#include "fuzz_entry_points.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    using kalmor::fuzz::FuzzTarget;
    if (argc < 3) {
        std::fprintf(stderr, "usage: kalmor_fuzz_replay TARGET FOLDER...\n");
        return 2;
    }
    const FuzzTarget* target = nullptr;
    for (const FuzzTarget& t : kalmor::fuzz::fuzzTargets())
        if (std::strcmp(t.name, argv[1]) == 0)
            target = &t;
    if (!target) {
        std::fprintf(stderr, "kalmor_fuzz_replay: unknown fuzz target %s\n", argv[1]);
        return 2;
    }

    int replayed = 0;
    for (int i = 2; i < argc; ++i) {
        const QDir folder(QString::fromLocal8Bit(argv[i]));
        for (const QFileInfo& info : folder.entryInfoList(QDir::Files, QDir::Name)) {
            QFile file(info.filePath());
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "kalmor_fuzz_replay: cannot read %s\n", qPrintable(info.filePath()));
                return 1;
            }
            const QByteArray bytes = file.readAll();
            // Named before it runs: a crash ends the program, and this line says which input did it.
            std::printf("%s\n", qPrintable(info.filePath()));
            std::fflush(stdout);
            target->run(bytes);
            ++replayed;
        }
    }
    if (replayed == 0) {
        std::fprintf(stderr, "kalmor_fuzz_replay: no input found for %s\n", target->name);
        return 1;
    }
    std::printf("%d inputs of %s replayed\n", replayed, target->name);
    return 0;
}
