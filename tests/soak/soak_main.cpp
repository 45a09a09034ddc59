// The soak: seeded random sequences of user actions on the real windows,
// each run in a fresh program of its own (this program, started again with
// the list), its invariants checked after every action. A failing list is
// shrunk by dropping actions while it still fails, and printed with its seed
// so that it can be replayed:
//
//   quorrel_soak [--seeds N] [--first-seed S] [--actions N] [--minutes M]
//   quorrel_soak --replay "kind:a,b,c,d ..." [--trace]
//   quorrel_soak --list SEED [--actions N]      (the list a seed draws)
// --trace names each action on standard error before it runs.
#include "platform/application.h"
#include "tests/soak/soak_actions.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <exception>

namespace {

// Runs the list in this program; 0 when every invariant held after every
// action, 3 with the first broken one on standard error otherwise.
int Replay(int argc, char** argv, const QString& list)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir configFolder;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configFolder.path()));
    TApplication app(argc, argv);
    Application::SetTitle("QuorrelShop");
    const std::vector<SoakAction> actions = DecodeActions(list);
    try {
        SoakProgram program(QUORREL_CORPUS_DIR);
        const bool trace = app.arguments().contains("--trace");
        for (std::size_t i = 0; i < actions.size(); ++i) {
            if (trace)
                std::fprintf(stderr, "action %zu: %s\n", i + 1, qPrintable(DescribeAction(actions[i])));
            program.Run(actions[i]);
            if (const QString fault = program.Check(); !fault.isEmpty()) {
                std::fprintf(stderr, "after action %zu, %s:\nFAULT %s\n", i + 1,
                             qPrintable(DescribeAction(actions[i])), qPrintable(fault));
                return 3;
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "the soak itself failed: %s\n", error.what());
        return 4;
    }
    return 0;
}

struct Outcome {
    bool passed = true;
    QString report;
    // What kind of failure it is, numbers and names left out, so that
    // shrinking keeps to the same fault.
    QString signature;
};

QString SignatureOf(const QString& errors, bool crashed)
{
    for (const QString& line : errors.split('\n')) {
        if (line.startsWith("FAULT ") || line.contains("ERROR: AddressSanitizer") || line.contains("runtime error:"))
            return line.section(' ', 0, 8).remove(QRegularExpression("[0-9]+|\"[^\"]*\"|0x[0-9a-f]+"));
    }
    return crashed ? "crashed" : "failed";
}

// Runs the list in a fresh program.
Outcome RunInChild(const QString& program, const std::vector<SoakAction>& actions)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(program, {"--replay", EncodeActions(actions)});
    if (!child.waitForFinished(10 * 60 * 1000)) {
        child.kill();
        child.waitForFinished();
        return {false, "no answer within ten minutes", "no answer"};
    }
    const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
    if (child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0)
        return {};
    const bool crashed = child.exitStatus() == QProcess::CrashExit;
    const QStringList lines = errors.split('\n', Qt::SkipEmptyParts);
    return {false,
            QString("exit %1%2: %3")
                .arg(child.exitCode())
                .arg(crashed ? " (crashed)" : "")
                .arg(lines.mid(std::max<int>(0, lines.size() - 30)).join('\n')),
            SignatureOf(errors, crashed)};
}

// Drops chunks of actions, from halves down to single ones, while the list
// still fails in the same way.
std::vector<SoakAction> Shrink(const QString& program, std::vector<SoakAction> actions, Outcome& last)
{
    for (std::size_t chunk = actions.size() / 2; chunk >= 1; chunk /= 2) {
        for (std::size_t start = 0; start < actions.size();) {
            std::vector<SoakAction> shorter(actions.begin(), actions.begin() + start);
            shorter.insert(shorter.end(), actions.begin() + std::min(actions.size(), start + chunk), actions.end());
            const Outcome outcome = RunInChild(program, shorter);
            if (!outcome.passed && outcome.signature == last.signature) {
                actions = std::move(shorter);
                last = outcome;
            } else {
                start += chunk;
            }
        }
    }
    return actions;
}

}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (QString(argv[i]) == "--replay")
            return Replay(argc, argv, argv[i + 1]);

    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const auto option = [&](const char* name, qint64 fallback) {
        const int at = arguments.indexOf(name);
        return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1].toLongLong() : fallback;
    };
    const qint64 seeds = option("--seeds", 3);
    const qint64 firstSeed = option("--first-seed", 1);
    const int count = int(option("--actions", 150));
    if (arguments.contains("--list")) {
        QTextStream(stdout) << EncodeActions(DrawActions(std::uint64_t(option("--list", 1)), count)) << "\n";
        return 0;
    }
    const qint64 minutes = option("--minutes", 0);

    QTextStream out(stdout);
    QElapsedTimer clock;
    clock.start();
    qint64 done = 0;
    for (qint64 seed = firstSeed; seed < firstSeed + seeds; ++seed) {
        if (minutes > 0 && clock.elapsed() > minutes * 60 * 1000)
            break;
        const std::vector<SoakAction> actions = DrawActions(std::uint64_t(seed), count);
        Outcome outcome = RunInChild(app.applicationFilePath(), actions);
        ++done;
        if (outcome.passed)
            continue;
        out << "Seed " << seed << " fails: " << outcome.report << "\nShrinking...\n";
        out.flush();
        const std::vector<SoakAction> shortest = Shrink(app.applicationFilePath(), actions, outcome);
        out << "Shortest failing list (" << shortest.size() << " actions): " << outcome.report << "\n";
        for (const SoakAction& action : shortest)
            out << "  " << DescribeAction(action) << "\n";
        out << "Replay: " << app.applicationFilePath() << " --replay \"" << EncodeActions(shortest) << "\"\n";
        return 1;
    }
    out << "Soak passed: " << done << " seeds from " << firstSeed << ", " << done * count << " actions, "
          << clock.elapsed() / 1000 << " s\n";
    return 0;
}
