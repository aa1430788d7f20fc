/*
 * Turns the command-line arguments into RenderOptions in two passes. A Parser walks the arguments
 * once, storing each option's value and refusing malformed values at once. check() then enforces
 * the rules that depend on several options together: plate or image, batch or single output, the
 * format from --format or the output's suffix, ranges and --vary, and what vector output may take.
 * The first problem stops parsing, with its message in *error.
 */
#include "app/cli/render_options.h"

#include "model/control_rules.h"
#include "workshop/transform_image.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

namespace kalmor {

namespace {

// These limits bound --threads, --shard N, the --plate sides and the --gap, --margin and --cut
// values.
constexpr int kMaxThreads = 256;
constexpr int kMaxShards = 1000000;
constexpr double kSmallestSheetMm = 10;
constexpr double kLargestSheetMm = 2000;
constexpr double kLargestGapMm = 500;
constexpr double kLargestCutMm = 20;

struct FormatName {
    OutputFormat format;
    const char* name;
    const char* suffix;
};

// Both jpg and jpeg name Jpeg with the suffix .jpg; outputSuffix takes the first entry for a
// format.
constexpr FormatName kFormats[] = {
    {OutputFormat::Png, "png", ".png"}, {OutputFormat::Bmp, "bmp", ".bmp"}, {OutputFormat::Jpeg, "jpg", ".jpg"},
    {OutputFormat::Jpeg, "jpeg", ".jpg"}, {OutputFormat::Svg, "svg", ".svg"}, {OutputFormat::Pdf, "pdf", ".pdf"},
};

std::optional<OutputFormat> formatNamed(const QString& name)
{
    for (const FormatName& f : kFormats) {
        // Matching ignores case, so "PNG" and a suffix "Png" both give Png.
        if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
            return f.format;
    }
    return std::nullopt;
}

std::optional<int> wholeNumber(const QString& text, int low, int high)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    // toInt fails on text that is not a whole number (including an empty string), and bounds are
    // inclusive at both ends.
    if (!ok || v < low || v > high)
        return std::nullopt;
    return v;
}

// "N" or "LOW..HIGH".
std::optional<IntRange> range(const QString& text, int low, int high)
{
    // The text splits at its first "..", so "-5..20" gives {-5, 20}. A reversed "20..5" is
    // refused, and a bare "7" gives {7, 7}.
    const qsizetype dots = text.indexOf(QLatin1String(".."));
    if (dots < 0) {
        const std::optional<int> v = wholeNumber(text, low, high);
        return v ? std::optional<IntRange>(IntRange {*v, *v}) : std::nullopt;
    }
    const std::optional<int> a = wholeNumber(text.left(dots), low, high);
    const std::optional<int> b = wholeNumber(text.mid(dots + 2), low, high);
    if (!a || !b || *a > *b)
        return std::nullopt;
    return IntRange {*a, *b};
}

SealEffect effectOf(SealEffect::Kind kind)
{
    SealEffect e;
    e.kind = kind;
    return e;
}

// Holds the parsing state: i_ walks the arguments, and value() may advance it past an option's
// value. format_, sheet_ and plate_ collect options whose meaning is only settled by check().
class Parser {
public:
    Parser(const QStringList& args, QString* error) : args_(args), error_(error) {}

    std::optional<RenderOptions> parse()
    {
        // Index 0 is the program name and is skipped.
        for (i_ = 1; i_ < args_.size(); ++i_) {
            QString arg = args_[i_];
            inlineValue_.reset();
            // Only "--" options split at their first '='. "--size=512" gives the value "512", and
            // "--set=upper.1=A" gives "upper.1=A". A short "-o=x" is not split.
            if (arg.startsWith(QLatin1String("--")) && arg.contains(QLatin1Char('='))) {
                inlineValue_ = arg.mid(arg.indexOf(QLatin1Char('=')) + 1);
                arg.truncate(arg.indexOf(QLatin1Char('=')));
            }
            arg_ = arg;
            if (!option(arg))
                return std::nullopt;
        }
        if (!check())
            return std::nullopt;
        return std::move(o_);
    }

private:
    bool fail(const QString& message)
    {
        *error_ = message;
        return false;
    }

    std::optional<QString> value()
    {
        // An inline value is used as it is, even when empty, and never consumes the next argument.
        if (inlineValue_)
            return *inlineValue_;
        // A value-taking option as the last argument has nothing to take.
        if (i_ + 1 >= args_.size()) {
            fail(QCoreApplication::translate("kalmor::RenderCli", "%1 needs a value").arg(arg_));
            return std::nullopt;
        }
        return args_[++i_];
    }

    bool wrong(const QString& v, const char* what)
    {
        // what is marked with QT_TRANSLATE_NOOP at each call and translated here.
        return fail(QStringLiteral("%1 %2: %3").arg(arg_, v, QCoreApplication::translate("kalmor::RenderCli", what)));
    }

    bool option(const QString& arg)
    {
        // Switches take no value, so "--quiet=1" matches none of them and falls through to
        // "unknown option", which names the full argument.
        const bool flag = !inlineValue_;
        if (arg == QLatin1String("-o") || arg == QLatin1String("--output"))
            return store(o_.output);
        if (arg == QLatin1String("--batch"))
            return store(o_.batch);
        if (arg == QLatin1String("--out-dir"))
            return store(o_.outDir);
        if (arg == QLatin1String("--name-column"))
            return store(o_.nameColumn);
        if (arg == QLatin1String("--labels"))
            return store(o_.labels);
        if (arg == QLatin1String("--size"))
            return withValue([&](const QString& v) { return sizeOption(v); });
        if (arg == QLatin1String("--dpi"))
            return withValue([&](const QString& v) { return dpiOption(v); });
        if (arg == QLatin1String("--format"))
            return withValue([&](const QString& v) { return formatOption(v); });
        if (arg == QLatin1String("--set"))
            return withValue([&](const QString& v) { return setOption(v); });
        if (arg == QLatin1String("--wear"))
            return withValue([&](const QString& v) { return wearOption(v); });
        if (arg == QLatin1String("--rotate"))
            return withValue([&](const QString& v) { return rotateOption(v); });
        if (arg == QLatin1String("--background"))
            return withValue([&](const QString& v) { return backgroundOption(v); });
        if (arg == QLatin1String("--ink"))
            return withValue([&](const QString& v) { return inkOption(v); });
        if (arg == QLatin1String("--seed"))
            return withValue([&](const QString& v) { return seedOption(v); });
        if (arg == QLatin1String("--threads"))
            return withValue([&](const QString& v) { return threadsOption(v); });
        if (arg == QLatin1String("--plate"))
            return withValue([&](const QString& v) { return plateOption(v); });
        if (arg == QLatin1String("--gap"))
            return withValue([&](const QString& v) { return millimetres(v, plate_.gapMm, kLargestGapMm); });
        if (arg == QLatin1String("--margin"))
            return withValue([&](const QString& v) { return millimetres(v, plate_.marginMm, kLargestGapMm); });
        if (arg == QLatin1String("--cut"))
            return withValue([&](const QString& v) { return millimetres(v, plate_.cutMm, kLargestCutMm); });
        if (arg == QLatin1String("--shard"))
            return withValue([&](const QString& v) { return shardOption(v); });
        if (flag && arg == QLatin1String("--no-mirror")) {
            plate_.mirror = false;
            // Recorded so that checkPlate can refuse it when no --plate is given.
            plateOnly_ << arg;
            return true;
        }
        if (flag && arg == QLatin1String("--mirror"))
            return effect(effectOf(SealEffect::Kind::Mirror));
        if (flag && arg == QLatin1String("--negative"))
            return effect(effectOf(SealEffect::Kind::Negative));
        // The assignment's value true is the result.
        if (flag && arg == QLatin1String("--vary"))
            return o_.vary = true;
        if (flag && (arg == QLatin1String("-q") || arg == QLatin1String("--quiet")))
            return o_.quiet = true;
        // Anything else starting with '-' is unknown, but a lone "-" and any other word are taken
        // as a design path.
        if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1)
            return fail(QCoreApplication::translate("kalmor::RenderCli", "unknown option %1").arg(args_[i_]));
        o_.designs << arg;
        return true;
    }

    bool store(QString& into)
    {
        const std::optional<QString> v = value();
        if (v)
            into = *v;
        return bool(v);
    }

    template <typename Take>
    bool withValue(Take take)
    {
        const std::optional<QString> v = value();
        return v && take(*v);
    }

    bool effect(SealEffect e)
    {
        o_.effects.push_back(e);
        return true;
    }

    bool sizeOption(const QString& v)
    {
        const std::optional<int> size = wholeNumber(v, kMinImageSize, kMaxImageSize);
        if (!size)
            return fail(QCoreApplication::translate("kalmor::RenderCli", "size %1 is not a whole number of pixels from %2 to %3")
                            .arg(v)
                            .arg(kMinImageSize)
                            .arg(kMaxImageSize));
        o_.size = *size;
        // This is recorded apart from o_.size so that check() can refuse --size together with
        // --dpi.
        sizeGiven_ = true;
        return true;
    }

    bool dpiOption(const QString& v)
    {
        bool ok = false;
        const double dpi = v.toDouble(&ok);
        // The !(dpi > 0) test also refuses NaN, which fails every comparison, and isfinite refuses
        // infinity.
        if (!ok || !(dpi > 0) || !std::isfinite(dpi))
            return wrong(v, QT_TRANSLATE_NOOP("kalmor::RenderCli", "not a positive number of dots per inch"));
        o_.dpi = dpi;
        return true;
    }

    bool formatOption(const QString& v)
    {
        const std::optional<OutputFormat> format = formatNamed(v);
        if (!format)
            return wrong(v, QT_TRANSLATE_NOOP("kalmor::RenderCli", "the formats are png, bmp, jpg, svg and pdf"));
        // The format is kept in format_ rather than o_.format so that check() can compare it with
        // the output's suffix.
        format_ = format;
        return true;
    }

    bool setOption(const QString& v)
    {
        const qsizetype eq = v.indexOf(QLatin1Char('='));
        // The text is everything after the first '=', so it may itself hold '=' or be empty.
        const std::optional<TemplateLine> line = eq < 0 ? std::nullopt : parseTemplateLine(v.left(eq));
        if (!line)
            return wrong(v, QT_TRANSLATE_NOOP("kalmor::RenderCli", "give LINE=TEXT with LINE upper.N, lower.N (N 1..50) or centre.N"));
        o_.sets.push_back({*line, v.mid(eq + 1)});
        return true;
    }

    bool wearOption(const QString& v)
    {
        const QStringList parts = v.split(QLatin1Char(':'));
        SealEffect e = effectOf(SealEffect::Kind::Wear);
        // split always gives at least one part, so parts[0] exists even for an empty value.
        if (parts[0] == QLatin1String("blur"))
            e.wear = WearKind::Blur;
        else if (parts[0] == QLatin1String("inaccuracy"))
            e.wear = WearKind::Inaccuracy;
        else
            return wrong(v, QT_TRANSLATE_NOOP("kalmor::RenderCli", "give blur:LINES[:TOLERANCE] or inaccuracy:LINES[:TOLERANCE]"));
        const std::optional<IntRange> lines = parts.size() >= 2 ? range(parts[1], 1, kMaxWearLines) : std::nullopt;
        // Without a third part, the tolerance keeps the effect's default.
        const std::optional<int> smear = parts.size() == 3 ? wholeNumber(parts[2], 1, kMaxWearTolerance)
                                                           : std::optional<int>(e.smear);
        if (!lines || !smear || parts.size() > 3)
            return wrong(v, QT_TRANSLATE_NOOP("kalmor::RenderCli", "LINES is 1..10000 (LOW..HIGH with --vary), TOLERANCE 1..20"));
        e.lines = *lines;
        e.smear = *smear;
        return effect(e);
    }

    bool rotateOption(const QString& v)
    {
        const QStringList parts = v.split(QLatin1Char(':'));
        SealEffect e = effectOf(SealEffect::Kind::Rotate);
        const std::optional<IntRange> degrees = range(parts[0], -kMaxRotationDegrees, kMaxRotationDegrees);
        // A second part counts only when it is exactly "blur"; anything else, or a third part, is
        // refused below.
        e.trail = parts.size() == 2 && parts[1] == QLatin1String("blur");
        if (!degrees || parts.size() > 2 || (parts.size() == 2 && !e.trail))
            return wrong(v, QT_TRANSLATE_NOOP("kalmor::RenderCli", "give whole DEGREES -360..360 (LOW..HIGH with --vary), then :blur for a trail"));
        e.degrees = *degrees;
        return effect(e);
    }

    bool inkOption(const QString& v)
    {
        static const QRegularExpression hex(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
        if (!hex.match(v).hasMatch())
            return wrong(v, QT_TRANSLATE_NOOP("kalmor::RenderCli", "give the ink as #RRGGBB"));
        // The six hex digits are split into channels: "#1A2B3C" gives 0x1A2B3C, that is red 26,
        // green 43 and blue 60.
        const uint value = v.mid(1).toUInt(nullptr, 16);
        o_.ink = kalmor::rgb(int(value >> 16 & 0xFF), int(value >> 8 & 0xFF), int(value & 0xFF));
        return true;
    }

    bool backgroundOption(const QString& v)
    {
        if (v != QLatin1String("transparent") && v != QLatin1String("white"))
            return wrong(v, QT_TRANSLATE_NOOP("kalmor::RenderCli", "the background is transparent or white"));
        o_.transparentBackground = v == QLatin1String("transparent");
        return true;
    }

    bool seedOption(const QString& v)
    {
        bool ok = false;
        // toUInt accepts 0 through 4294967295, and fails on a negative number or on anything
        // larger.
        const uint seed = v.toUInt(&ok);
        if (!ok)
            return wrong(v, QT_TRANSLATE_NOOP("kalmor::RenderCli", "the seed is a whole number from 0 to 4294967295"));
        o_.seed = std::uint32_t(seed);
        return true;
    }

    bool threadsOption(const QString& v)
    {
        const std::optional<int> threads = wholeNumber(v, 1, kMaxThreads);
        if (!threads)
            return wrong(v, QT_TRANSLATE_NOOP("kalmor::RenderCli", "give 1 to 256 threads"));
        o_.threads = *threads;
        return true;
    }

    bool plateOption(const QString& v)
    {
        static const QRegularExpression sides(QStringLiteral("^([0-9]+(?:\\.[0-9]+)?)[x×]([0-9]+(?:\\.[0-9]+)?)$"),
                                              QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = sides.match(v);
        // A4 is 210 x 297 mm and A3 is 297 x 420 mm. Otherwise WIDTHxHEIGHT takes x, X or ×, with
        // optional decimals, as in "100x150.5".
        if (v.compare(QLatin1String("A4"), Qt::CaseInsensitive) == 0)
            sheet_ = QSizeF(210, 297);
        else if (v.compare(QLatin1String("A3"), Qt::CaseInsensitive) == 0)
            sheet_ = QSizeF(297, 420);
        else if (m.hasMatch())
            sheet_ = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
        if (!sheet_ || sheet_->width() < kSmallestSheetMm || sheet_->height() < kSmallestSheetMm ||
            sheet_->width() > kLargestSheetMm || sheet_->height() > kLargestSheetMm) {
            sheet_.reset();
            return wrong(v, QT_TRANSLATE_NOOP("kalmor::RenderCli", "give the sheet as A4, A3 or WIDTHxHEIGHT in millimetres, 10 to 2000"));
        }
        return true;
    }

    bool millimetres(const QString& v, double& into, double largest)
    {
        bool ok = false;
        const double mm = v.toDouble(&ok);
        // The !(mm >= 0) test refuses negatives and NaN, and 0 is allowed.
        if (!ok || !(mm >= 0) || mm > largest)
            return fail(QStringLiteral("%1 %2: %3").arg(arg_, v, QCoreApplication::translate("kalmor::RenderCli", "give 0 to %1 millimetres").arg(largest)));
        into = mm;
        // These values are gathered before it is known whether --plate is given, so checkPlate
        // refuses them when it is not.
        plateOnly_ << arg_;
        return true;
    }

    bool shardOption(const QString& v)
    {
        const qsizetype slash = v.indexOf(QLatin1Char('/'));
        // For "3/8", count is 8 and part 3. Text with no slash, "0/8" or "9/8" is refused.
        const std::optional<int> count = slash < 0 ? std::nullopt : wholeNumber(v.mid(slash + 1), 1, kMaxShards);
        const std::optional<int> part = count ? wholeNumber(v.left(slash), 1, *count) : std::nullopt;
        if (!part)
            return wrong(v, QT_TRANSLATE_NOOP("kalmor::RenderCli", "give the shard as K/N with 1 <= K <= N"));
        o_.shard = BatchShard {*part, *count};
        return true;
    }

    bool checkPlate()
    {
        // With no --plate, only one design file may be given.
        if (!sheet_) {
            if (!plateOnly_.isEmpty())
                return fail(QCoreApplication::translate("kalmor::RenderCli", "%1 belongs to --plate").arg(plateOnly_.first()));
            if (o_.designs.size() > 1)
                return fail(QCoreApplication::translate("kalmor::RenderCli", "more than one design file given (%1)").arg(o_.designs[1]));
            return true;
        }
        plate_.sheetMm = *sheet_;
        // o_.plate is set here, before check() uses it to tell a plate of a batch from an image
        // batch.
        o_.plate = plate_;
        if (o_.output.isEmpty() || !o_.outDir.isEmpty())
            return fail(QCoreApplication::translate("kalmor::RenderCli", "a plate is written to -o PLATE.svg or PLATE.pdf"));
        if (o_.shard)
            return fail(QCoreApplication::translate("kalmor::RenderCli", "--shard splits a batch of images, not a plate"));
        if (!o_.batch.isEmpty() && o_.designs.size() > 1)
            return fail(QCoreApplication::translate("kalmor::RenderCli", "a plate of a batch takes one design"));
        return true;
    }

    bool check()
    {
        // checkPlate must run first, since it fills o_.plate, which the batch test below reads.
        if (!checkPlate())
            return false;
        o_.design = o_.designs.value(0);
        const bool batch = !o_.batch.isEmpty() && !o_.plate;
        if (o_.shard && o_.batch.isEmpty())
            return fail(QCoreApplication::translate("kalmor::RenderCli", "--shard belongs to --batch"));
        // Exactly one of the two holds. An image batch must not have -o, and everything else,
        // plates included, must have it.
        if (batch == !o_.output.isEmpty())
            return fail(batch ? QCoreApplication::translate("kalmor::RenderCli", "a batch writes into --out-dir, not -o")
                              : QCoreApplication::translate("kalmor::RenderCli", "no output file given (-o OUT, or --batch ROWS.csv --out-dir DIR)"));
        if (batch && o_.outDir.isEmpty())
            return fail(QCoreApplication::translate("kalmor::RenderCli", "--batch needs --out-dir DIR"));
        if (!batch && !o_.outDir.isEmpty())
            return fail(QCoreApplication::translate("kalmor::RenderCli", "--out-dir belongs to --batch"));
        if (!batch) {
            const QString suffix = QFileInfo(o_.output).suffix();
            // The output's suffix is matched without regard to case, so "-o seal.PNG" names Png.
            // An unknown suffix such as .tiff is accepted only with --format.
            const std::optional<OutputFormat> named = formatNamed(suffix);
            if (!format_ && !named)
                return fail(QCoreApplication::translate("kalmor::RenderCli", "output %1 must end in .png, .bmp, .jpg, .svg or .pdf, or give --format")
                                .arg(o_.output));
            if (format_ && named && *format_ != *named)
                return fail(QCoreApplication::translate("kalmor::RenderCli", "output %1 does not end in %2").arg(o_.output, outputSuffix(*format_)));
        }
        // For a single output without --format, the check above guarantees formatNamed succeeds,
        // so the dereference has a value. An image batch defaults to Png.
        o_.format = format_ ? *format_ : batch ? OutputFormat::Png : *formatNamed(QFileInfo(o_.output).suffix());
        if (o_.dpi && sizeGiven_)
            return fail(QCoreApplication::translate("kalmor::RenderCli", "give --size or --dpi, not both"));
        bool ranges = false;
        for (const SealEffect& e : o_.effects)
            ranges |= e.lines.low != e.lines.high || e.degrees.low != e.degrees.high;
        if (ranges && !o_.vary)
            return fail(QCoreApplication::translate("kalmor::RenderCli", "a range LOW..HIGH needs --vary"));
        if (o_.transparentBackground && o_.format != OutputFormat::Png)
            return fail(QCoreApplication::translate("kalmor::RenderCli", "only png keeps a transparent background"));
        if (o_.plate && !o_.vector())
            return fail(QCoreApplication::translate("kalmor::RenderCli", "a plate is written as svg or pdf"));
        // Vector output refuses wear, rotation and labels, since these work on pixels.
        if (o_.vector()) {
            for (const SealEffect& e : o_.effects) {
                if (e.kind == SealEffect::Kind::Wear || e.kind == SealEffect::Kind::Rotate)
                    return fail(QCoreApplication::translate("kalmor::RenderCli", "--wear and --rotate work on pixels: give png, bmp or jpg"));
            }
            if (!o_.labels.isEmpty())
                return fail(QCoreApplication::translate("kalmor::RenderCli", "--labels gives pixel corners: give png, bmp or jpg"));
        }
        return true;
    }

    // args_ refers to the caller's list, which must outlive the Parser; parseRenderOptions keeps
    // it alive for the parse.
    const QStringList& args_;
    QString* error_;
    // i_ is the index of the argument being parsed, and value() moves it onto a consumed value.
    qsizetype i_ = 1;
    QString arg_;
    std::optional<QString> inlineValue_;
    RenderOptions o_;
    std::optional<OutputFormat> format_;
    bool sizeGiven_ = false;
    std::optional<QSizeF> sheet_;
    PlateOptions plate_;
    QStringList plateOnly_;  // options given that only a plate takes
};

} // namespace

// The text is only marked for translation here and is translated where it is printed.
const char* const kRenderUsage = QT_TRANSLATE_NOOP("kalmor::RenderCli",
    "usage: kalmor-render [DESIGN.k80] (-o OUT | --batch ROWS.csv --out-dir DIR [--name-column COL])\n"
    "         [--format png|bmp|jpg|svg|pdf] [--size PIXELS | --dpi D] [--set LINE=TEXT]...\n"
    "         [--wear blur|inaccuracy:LINES[:TOLERANCE]] [--rotate DEG[:blur]] [--mirror] [--negative]\n"
    "         [--ink #RRGGBB] [--background white|transparent] [--seed N] [--vary] [--labels FILE.jsonl]\n"
    "         [--threads N] [--shard K/N] [-q]\n"
    "       kalmor-render DESIGN.k80... (or DESIGN.k80 --batch ROWS.csv) --plate A4|A3|WxH -o PLATE.svg|pdf\n"
    "         [--gap MM] [--margin MM] [--cut MM] [--no-mirror] [--negative] [--ink #RRGGBB] [--size PIXELS]");

QString outputSuffix(OutputFormat format)
{
    for (const FormatName& f : kFormats) {
        if (f.format == format)
            return QLatin1String(f.suffix);
    }
    // A format with no entry gives an empty suffix.
    return {};
}

std::optional<RenderOptions> parseRenderOptions(const QStringList& args, QString* error)
{
    // A fresh Parser is built for each call, so no state carries over between calls.
    return Parser(args, error).parse();
}

} // namespace kalmor
