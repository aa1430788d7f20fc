/*
 * Makes a plate of vector seals. It gathers the items (the design files given, or one copy of the
 * design per good batch row), then lays each one out on a shared pool of threads. The errors are
 * checked in item order, the seals are arranged on sheets, and the pages are written as SVG or
 * PDF. The items and the seals share indexes, so the i-th error, seal and name all belong to the
 * same item.
 */
#include "app/cli/plate_run.h"

#include "app/cli/batch_list.h"
#include "app/cli/design_setup.h"
#include "app/cli/render_options.h"
#include "app/cli/seal_maker.h"
#include "app/cli/stderr_lines.h"
#include "files/plate_pages.h"
#include "model/control_rules.h"
#include "model/design_document.h"
#include "render/cut_line.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <thread>

namespace kalmor {

namespace {

// A seal to make: its design, and what names it in a message.
struct PlateItem {
    // This is the item's own copy, changed by its row's lines and then by the layout.
    DesignDocument document;
    QString name;
};

// The designs given, or the design with each good row's lines; bad rows
// are told and left out.
bool itemsOf(const DesignDocument& design, const RenderOptions& options, std::vector<PlateItem>& items)
{
    // Bad batch rows are each printed and skipped, so every bad row is told before false makes
    // runPlate exit with 1. A bad design file instead stops at once.
    bool allGood = true;
    if (options.batch.isEmpty()) {
        // The first item is the design already set up by the caller, named by its path or as the
        // start-up design when no path was given.
        items.push_back({design, options.design.isEmpty() ? QCoreApplication::translate("kalmor::RenderCli", "the start-up design") : options.design});
        // The loop starts at 1 because designs[0] is the design passed in, which is already the
        // first item.
        for (qsizetype i = 1; i < options.designs.size(); ++i) {
            PlateItem item {{}, options.designs[i]};
            QString error;
            if (!setUpDesign(item.name, options, item.document, &error)) {
                printErrorLine(error);
                return false;
            }
            items.push_back(std::move(item));
        }
        return true;
    }
    const std::optional<BatchTable> table = loadBatchList(options);
    if (!table)
        return false;
    for (const BatchRow& row : table->rows) {
        QString error = row.error;
        PlateItem item {design, QCoreApplication::translate("kalmor::RenderCli", "row %1").arg(row.row)};
        for (const RowLine& value : row.lines) {
            QString why;
            // Once a row has an error, its later lines are not set, so each row reports only its
            // first error.
            if (error.isEmpty() && !setTemplateLine(item.document, value.line, value.text, &why))
                error = QStringLiteral("row %1, %2").arg(row.row).arg(QCoreApplication::translate("kalmor::RenderCli", "column %1 (%2)").arg(value.column).arg(why));
        }
        if (!error.isEmpty()) {
            printErrorLine(error);
            allGood = false;
            continue;
        }
        items.push_back(std::move(item));
    }
    return allGood;
}

// Each seal laid out on its own pixel steps, as its single image would be,
// on all cores.
std::vector<QString> layOut(std::vector<PlateItem>& items, const RenderOptions& options,
                            std::vector<PlateSeal>& seals)
{
    // Both vectors are sized before any thread starts, so each thread writes only its own index
    // and no lock is needed.
    seals.resize(items.size());
    std::vector<QString> errors(items.size());
    std::atomic<size_t> next {0};
    auto work = [&] {
        // The atomic increment hands each index to exactly one thread, and a thread stops at its
        // first index past the end.
        for (size_t i = next++; i < items.size(); i = next++) {
            DesignDocument& document = items[i].document;
            // On failure imageSide returns 0 and fills errors[i].
            const int size = imageSide(options, document, &errors[i]);
            if (size == 0)
                continue;
            if (layVectorSeal(document, size, seals[i].seal) != RenderOutcome::Drawn) {
                // Any outcome other than Drawn is reported with the no-outline message.
                errors[i] = refusalMessage(RenderOutcome::NoOutline);
                continue;
            }
            seals[i].cut = cutLine(document.design, size, options.plate->cutMm);
            seals[i].ink = document.design.inkColor;
        }
    };
    const int cores = options.threads > 0 ? options.threads : std::max(1, QThread::idealThreadCount());
    std::vector<std::thread> workers;
    // The calling thread works too, so only min(cores, items) - 1 extra threads start; with 8
    // cores and 3 items that is 2 workers plus the caller. With no items, none start.
    for (int t = 1; t < std::min<int>(cores, int(items.size())); ++t)
        workers.emplace_back(work);
    work();
    for (std::thread& worker : workers)
        worker.join();
    return errors;
}

} // namespace

int runPlate(const DesignDocument& design, const RenderOptions& options)
{
    std::vector<PlateItem> items;
    if (!itemsOf(design, options, items))
        return 1;
    std::vector<PlateSeal> seals;
    const std::vector<QString> errors = layOut(items, options, seals);
    // Only the first failing item, in item order, is reported.
    for (size_t i = 0; i < errors.size(); ++i) {
        if (!errors[i].isEmpty()) {
            printErrorLine(QStringLiteral("%1: %2").arg(items[i].name, errors[i]));
            return 1;
        }
    }

    const PlateOptions& plate = *options.plate;
    VectorOptions vector;
    vector.mirror = plate.mirror;
    for (const SealEffect& e : options.effects) {
        // --mirror can only turn mirroring on, while each --negative flips the negative flag, so
        // giving it twice cancels it.
        vector.mirror |= e.kind == SealEffect::Kind::Mirror;
        vector.negative ^= e.kind == SealEffect::Kind::Negative;
    }
    const PlatePages pages = platePages(seals, {plate.sheetMm, plate.gapMm, plate.marginMm}, vector);
    // tooLarge is the index of a seal that does not fit, or negative when every seal fits.
    if (pages.layout.tooLarge >= 0) {
        const int i = pages.layout.tooLarge;
        const QSizeF box = cutBoxMm(seals[size_t(i)]);
        printErrorLine(QCoreApplication::translate("kalmor::RenderCli", "%1 is %2 x %3 mm with its cut line and does not fit on a %4 x %5 mm sheet inside margins of %6 mm")
                           .arg(items[size_t(i)].name)
                           .arg(box.width(), 0, 'f', 2)
                           .arg(box.height(), 0, 'f', 2)
                           .arg(plate.sheetMm.width())
                           .arg(plate.sheetMm.height())
                           .arg(plate.marginMm));
        return 1;
    }
    // Any format other than Svg is written as PDF; the parser has already limited a plate to svg
    // or pdf.
    const QString error = writeVectorPages(pages.pages, options.output,
                                           options.format == OutputFormat::Svg ? VectorFormat::Svg : VectorFormat::Pdf);
    if (!error.isEmpty()) {
        printErrorLine(QCoreApplication::translate("kalmor::RenderCli", "cannot write %1: %2").arg(options.output, error));
        return 1;
    }
    return 0;
}

} // namespace kalmor
