// Pictures named on the command line and dropped on the main window open as
// Open opens the same files: read by their content, titled with the whole
// path, one state in the history, and the same error display, once for each
// file that cannot be opened. The drop comes through the window system's
// delivery, as a file manager's does.
#include "tests/shell/main_window_fixture.h"

#include "raster/bmp_codec.h"
#include "raster/files.h"
#include "raster/png_codec.h"
#include "shell/start_up.h"
#include "tests/support/pictures.h"

#include <QDir>
#include <QMdiArea>
#include <QMimeData>
#include <QUrl>
#include <QWindow>
#include <qpa/qplatformdrag.h>
#include <qpa/qwindowsysteminterface.h>

namespace {

const QDir PictureCorpusFolder(QUORREL_CORPUS_DIR);

// What a document window shows of its file.
struct Opened {
    QString title;
    int width = 0, height = 0;
    std::vector<TColor> pixels;
    QStringList history;

    bool operator==(const Opened& o) const
    {
        return title == o.title && width == o.width && height == o.height && pixels == o.pixels
               && history == o.history;
    }
};

// Everything the user sees after some files were opened.
struct Outcome {
    std::vector<Opened> documents;   // in pool order
    QStringList errors;

    bool operator==(const Outcome& o) const { return documents == o.documents && errors == o.errors; }
};

std::ostream& operator<<(std::ostream& out, const Outcome& outcome)
{
    for (const Opened& d : outcome.documents)
        out << "[" << d.title.toStdString() << " " << d.width << "x" << d.height << "] ";
    for (const QString& e : outcome.errors)
        out << "{" << e.toStdString() << "} ";
    return out;
}

class OpeningFiles : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        MakeVariedPicture(picture_, 24, 16);
        WriteWholeFile(PathOf("plain.bmp"), EncodeBmp24(picture_));
        WriteWholeFile(PathOf("lossless.png"), EncodePng(picture_));
        WriteWholeFile(PathOf("text.jpg"), "neither a BMP, nor a JPEG, nor a PNG file");
        ASSERT_TRUE(QDir(folder_.path()).mkdir("folder"));
    }

    Outcome Seen() const
    {
        Outcome outcome;
        for (int slot = 0; slot < MaxDocuments; ++slot) {
            if (Shared().SlotFree(slot))
                continue;
            const TForm2& window = *Shared().DocumentWindows(slot);
            const PictureDocument& document = window.Document();
            outcome.documents.push_back({window.windowTitle(), document.ImageWidth, document.ImageHeight,
                                         PixelsOf(document.ShownBitmap()), document.History.ListLines()});
        }
        for (const Application::ErrorDisplayCall& error : ui_->Errors)
            outcome.errors << error.Title + ": " + error.Message;
        return outcome;
    }

    // Opens the files one by one through Open in a fresh main window: what
    // the other ways of opening them must give.
    Outcome ThroughOpen(const QStringList& paths)
    {
        Restart();
        for (const QString& path : paths) {
            ui_->FileAnswers.push_back(path);
            Click("N3");
        }
        return Seen();
    }

    // A fresh main window through start-up, given the program's arguments.
    Outcome ThroughStartUp(const QStringList& arguments)
    {
        main_.reset();
        ForgetShownBoxes();
        main_ = StartMainWindow(arguments);
        return Seen();
    }

    void Restart()
    {
        main_.reset();
        ForgetShownBoxes();
        main_ = std::make_unique<TForm1>();
        main_->show();
    }
    void ForgetShownBoxes()
    {
        ui_->Errors.clear();
        ui_->Boxes.clear();
    }

    // Drags the items over the main window to `at` and drops them there, as
    // the window system hands on a drag from a file manager that offers
    // `actions`; then lets the program open what it took. Gives the action
    // the program took the drop with.
    Qt::DropAction Drop(const QList<QUrl>& items, QPoint at, Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction)
    {
        QMimeData data;
        data.setUrls(items);
        QWindow* window = main_->windowHandle();
        QWindowSystemInterface::handleDrag(window, &data, at, actions, Qt::LeftButton, {});
        const QPlatformDropQtResponse dropped =
            QWindowSystemInterface::handleDrop(window, &data, at, actions, Qt::LeftButton, {});
        QCoreApplication::processEvents();
        return dropped.isAccepted() ? dropped.acceptedAction() : Qt::IgnoreAction;
    }
    // A point in the middle of the workspace, in the main window.
    QPoint InTheWorkspace() const
    {
        const QWidget& workspace = *main_->ClientArea->viewport();
        return workspace.mapTo(main_.get(), workspace.rect().center());
    }

    TBitmap picture_;
};

TEST_F(OpeningFiles, FilesNamedOnTheCommandLineOpenAsOpenWouldOpenThem)
{
    EXPECT_EQ(ThroughStartUp({"quorrelshop"}), Outcome());

    const QString photo = PictureCorpusFolder.filePath("jpeg/exif-orientation-6.jpg");
    // Every argument is a file name, relative ones taken from the current
    // folder; an option-like one is no exception.
    const QStringList arguments = {PathOf("plain.bmp"), "lossless.png", PathOf("missing.bmp"), PathOf("text.jpg"),
                                   PathOf("folder"), "--help", photo};
    const QString previousFolder = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder_.path()));
    const Outcome started = ThroughStartUp(QStringList{"quorrelshop"} + arguments);
    QDir::setCurrent(previousFolder);

    const Outcome opened = ThroughOpen({PathOf("plain.bmp"), PathOf("lossless.png"), PathOf("missing.bmp"),
                                        PathOf("text.jpg"), PathOf("folder"), PathOf("--help"), photo});
    EXPECT_EQ(started, opened);
    ASSERT_EQ(started.documents.size(), 3u);
    EXPECT_EQ(started.documents[1].title, PathOf("lossless.png"));
    EXPECT_EQ(started.documents[1].pixels, PixelsOf(picture_));
    EXPECT_EQ(started.documents[1].history, QStringList{"→打开"});
    // The photo stored sideways is upright, also in its size.
    EXPECT_EQ(started.documents[2].width, 48);
    EXPECT_EQ(started.documents[2].height, 32);
    ASSERT_EQ(started.errors.size(), 4);   // one for each file that cannot be opened
    EXPECT_EQ(started.errors[1], QString("QuorrelShop: 文件“%1”不是JPEG、BMP、PNG、TIFF、WebP或GIF图像。").arg(PathOf("text.jpg")));
    // The window in front is the last file's.
    EXPECT_EQ(Shared().ActiveDocument()->windowTitle(), photo);
}

TEST_F(OpeningFiles, DroppedLocalFilesOpenAsOpenWouldOpenThemAndTheRestIsIgnored)
{
    const QStringList files = {PathOf("plain.bmp"), PathOf("lossless.png"), PathOf("folder"), PathOf("missing.bmp")};
    const Outcome opened = ThroughOpen(files);

    Restart();
    // Dropped on a document window, the files still reach the main window.
    main_->OpenPicture(picture_, "already open");
    const QWidget& document = *Shared().DocumentWindows(0);
    const QPoint onTheDocument = document.mapTo(main_.get(), document.rect().center());
    QList<QUrl> items = {QUrl("https://example.com/picture.png")};
    for (const QString& file : files)
        items << QUrl::fromLocalFile(file);
    EXPECT_EQ(Drop(items, onTheDocument), Qt::CopyAction);   // never a move: the file manager keeps its files

    Outcome dropped = Seen();
    ASSERT_FALSE(dropped.documents.empty());
    EXPECT_EQ(dropped.documents.front().title, "already open");
    dropped.documents.erase(dropped.documents.begin());
    EXPECT_EQ(dropped, opened);
    ASSERT_EQ(dropped.errors.size(), 2);   // the folder and the missing file; the web address is ignored
    EXPECT_EQ(dropped.errors[0], QString("QuorrelShop: 无法打开文件“%1”：它不是普通文件。").arg(PathOf("folder")));
}

TEST_F(OpeningFiles, ADropWithNoLocalFileOrOnlyOfferedForMovingIsRefused)
{
    const struct {
        const char* what;
        QList<QUrl> items;
        Qt::DropActions offered;
    } drops[] = {
        {"web addresses", {QUrl("https://example.com/a.png"), QUrl("ftp://example.com/b.bmp")}, Qt::CopyAction},
        {"nothing", {}, Qt::CopyAction},
        {"a file offered for moving only", {QUrl::fromLocalFile(PathOf("plain.bmp"))}, Qt::MoveAction},
    };
    for (const auto& d : drops) {
        EXPECT_EQ(Drop(d.items, InTheWorkspace(), d.offered), Qt::IgnoreAction) << d.what;
        EXPECT_EQ(Seen(), Outcome()) << d.what;
    }
    EXPECT_TRUE(QFile::exists(PathOf("plain.bmp")));

    // The window still takes a proper drop afterwards.
    EXPECT_EQ(Drop({QUrl::fromLocalFile(PathOf("plain.bmp"))}, InTheWorkspace()), Qt::CopyAction);
    EXPECT_EQ(DocumentWindowCount(), 1);
}

}  // namespace
