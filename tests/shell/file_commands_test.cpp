// New, Open and Save as from the main window, and the pool of document
// windows they fill.
#include "tests/shell/main_window_fixture.h"

#include "core/document_pool.h"
#include "core/workspace.h"
#include "core/new_dialog.h"
#include "platform/shape.h"
#include "tests/support/named_pipe.h"
#include "tests/support/pictures.h"
#include "tools/tool_palette.h"

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>

namespace {

// A picture of flat 16 x 16 blocks, so that JPEG keeps its colours almost
// exactly even with halved colour resolution.
void MakeBlockPicture(TBitmap& target, int width, int height)
{
    MakePicture(target, width, height, [](int x, int y) {
        // The block index grows by one every 16 pixels rightwards or downwards, so each 16 x 16
        // square has one flat colour; pixel (20, 5) is in block 1 and pixel (20, 20) in block 2.
        const int block = x / 16 + y / 16;
        // Each channel is reduced into its own range: red 0..255, green counting down from 200,
        // blue counting up from 60; block 2 gives red 80, green 200 - 60 = 140 and blue 60 + 40 =
        // 100.
        return PackColor(block * 40 % 256, 200 - block * 30 % 200, 60 + block * 20 % 190);
    });
}

void WriteJpeg(const TBitmap& picture, const QString& fileName)
{
    // Converted to plain 24-bit RGB, then written as JPEG at quality 100, the highest Qt accepts.
    QImage image = picture.AsQImage().convertToFormat(QImage::Format_RGB888);
    ASSERT_TRUE(image.save(fileName, "JPG", 100));
}

// Compares the inner part of every block; colours blur across block edges.
void ExpectBlocksNearlyEqual(const TBitmap& actual, const TBitmap& expected)
{
    ASSERT_EQ(actual.Width(), expected.Width());
    ASSERT_EQ(actual.Height(), expected.Height());
    // Keeps offsets 4..11 inside each 16-pixel block, the middle 8 pixels, and skips 4 on each
    // side where JPEG smoothing mixes neighbouring blocks; x = 20 gives 4 and is kept, x = 15 is
    // skipped.
    const auto inner = [](int v) { return v % 16 >= 4 && v % 16 < 12; };
    int worst = 0;
    for (int y = 0; y < actual.Height(); ++y)
        for (int x = 0; x < actual.Width(); ++x) {
            if (!inner(x) || !inner(y))
                continue;
            const TColor a = actual.ScanLine(y)[x], e = expected.ScanLine(y)[x];
            // worst holds the largest single-channel difference over every inner pixel, so one
            // channel off by 4 anywhere fails the check.
            worst = std::max({worst, std::abs(RedOf(a) - RedOf(e)), std::abs(GreenOf(a) - GreenOf(e)),
                              std::abs(BlueOf(a) - BlueOf(e))});
        }
    EXPECT_LE(worst, 3);
}

void WriteBytes(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    // Fails the test if the file cannot be created; the bytes are written as given, so an empty
    // array makes a zero-length file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray ReadBytes(const QString& fileName)
{
    QFile file(fileName);
    // A file that cannot be opened reads as an empty array rather than failing here.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

using FileCommands = MainWindowFixture;

TEST_F(FileCommands, OpenTellsBmpFromJpegByTheFileItselfWhateverItsName)
{
    TBitmap picture;
    MakeBlockPicture(picture, 48, 32);
    // Content and extension disagree on purpose: really-a-jpeg.bmp holds JPEG data and
    // no-extension holds BMP data, so the opener must tell the format from the bytes themselves.
    const struct { const char* name; bool jpeg; } files[] = {
        {"plain.bmp", false}, {"photo.jpg", true}, {"IMG_0001.JPG", true},
        {"holiday.jpeg", true}, {"really-a-jpeg.bmp", true}, {"no-extension", false},
    };
    for (const auto& f : files) {
        const QString path = PathOf(f.name);
        if (f.jpeg)
            WriteJpeg(picture, path);
        else
            picture.SaveToFile(path);
        // Each open uses up one queued file-dialog answer.
        ui_->FileAnswers.push_back(path);
        Click("N3");
        // The streamed message is built only when the assertion fails, so indexing the first error
        // happens only when there is one.
        ASSERT_TRUE(ui_->Errors.empty()) << f.name << ": " << ui_->Errors[0].Message.toStdString();
        TForm2* document = Shared().ActiveDocument();
        ASSERT_NE(document, nullptr) << f.name;
        // A window opened from a file is titled with the full path, not just the file name.
        EXPECT_EQ(document->windowTitle(), path);
        EXPECT_EQ(document->Document().History.HistoryLabels[document->Document().History.HistoryCurrent], "打开");
        // JPEG is lossy, so only block interiors are compared, within a tolerance; BMP must match
        // pixel for pixel.
        if (f.jpeg)
            ExpectBlocksNearlyEqual(document->Document().ShownBitmap(), picture);
        else
            EXPECT_EQ(PixelsOf(document->Document().ShownBitmap()), PixelsOf(picture)) << f.name;
    }
    // Six opens give six windows, because each open adds a document rather than replacing the
    // active one.
    EXPECT_EQ(DocumentWindowCount(), 6);
}

TEST_F(FileCommands, ABadFileShowsTheErrorAndChangesNothing)
{
    TBitmap picture;
    MakeBlockPicture(picture, 32, 16);
    picture.SaveToFile(PathOf("good.bmp"));
    ui_->FileAnswers.push_back(PathOf("good.bmp"));
    Click("N3");
    ASSERT_EQ(DocumentWindowCount(), 1);

    WriteJpeg(picture, PathOf("whole.jpg"));
    const QByteArray jpeg = ReadBytes(PathOf("whole.jpg"));
    QByteArray hugeBmp = ReadBytes(PathOf("good.bmp"));
    const qint32 huge = 100000;   // 100000 x 100000 pixels claimed in the header
    // Offsets 18 and 22 of a BMP file hold the width and height as 32-bit integers; both are
    // overwritten so that the header claims 100000 x 100000 while the pixel data is still that of
    // a 32 x 16 picture.
    std::memcpy(hugeBmp.data() + 18, &huge, 4);
    std::memcpy(hugeBmp.data() + 22, &huge, 4);
    // Half a JPEG cuts the stream before its end, and the first 100 bytes of the BMP keep its
    // headers but lose most of the pixel data.
    WriteBytes(PathOf("truncated.jpg"), jpeg.left(jpeg.size() / 2));
    WriteBytes(PathOf("truncated.bmp"), ReadBytes(PathOf("good.bmp")).left(100));
    WriteBytes(PathOf("huge.bmp"), hugeBmp);
    WriteBytes(PathOf("text.jpg"), "neither a BMP nor a JPEG file");
    WriteBytes(PathOf("empty.bmp"), "");
    const NamedPipe pipe(PathOf("pipe.bmp"));   // reading it would wait for a writer
    ASSERT_TRUE(pipe.Created());

    // missing.bmp is never written. Each file must give exactly one error, leave the single window
    // alone and keep good.bmp's document active.
    for (const char* name :
         {"truncated.jpg", "truncated.bmp", "huge.bmp", "text.jpg", "empty.bmp", "missing.bmp", "pipe.bmp"}) {
        ui_->Errors.clear();
        ui_->FileAnswers.push_back(PathOf(name));
        Click("N3");
        EXPECT_EQ(ui_->Errors.size(), 1u) << name;
        EXPECT_EQ(DocumentWindowCount(), 1) << name;
        EXPECT_EQ(Shared().ActiveDocument()->windowTitle(), PathOf("good.bmp")) << name;
    }
    // The pipe must be refused before any read is tried.
    EXPECT_FALSE(pipe.WasOpenedForReading());
    // A file that is no picture at all is said to be so in a Chinese sentence.
    ui_->Errors.clear();
    ui_->FileAnswers.push_back(PathOf("text.jpg"));
    Click("N3");
    ASSERT_EQ(ui_->Errors.size(), 1u);
    // The message quotes the file's full path.
    EXPECT_EQ(ui_->Errors[0].Message, QString("文件“%1”不是JPEG、BMP、PNG、TIFF、WebP或GIF图像。").arg(PathOf("text.jpg")));
    // Cancelling the dialog does nothing at all.
    ui_->Errors.clear();
    Click("N3");
    EXPECT_TRUE(ui_->Errors.empty());
    EXPECT_EQ(DocumentWindowCount(), 1);
}

TEST_F(FileCommands, NewMakesACanvasOfTheBackgroundColour)
{
    // Colour answers are used in order: the first swatch click gets a cancelled colour dialog and
    // the second gets 0x3366CC.
    ui_->ColourAnswers.push_back(std::nullopt);
    ui_->ColourAnswers.push_back(0x3366CCu);
    ui_->DialogActions.push_back([this](QDialog& dialog) {
        auto& form = dynamic_cast<TForm15&>(dialog);
        EXPECT_EQ(form.Edit1->text(), "400");
        EXPECT_EQ(form.Edit2->text(), "400");
        EXPECT_EQ(form.Shape1->BrushColor(), 0xFFFFFFu);
        form.Button1->click();   // cancelled: the swatch stays
        EXPECT_EQ(form.Shape1->BrushColor(), 0xFFFFFFu);
        form.Button1->click();
        EXPECT_EQ(form.Shape1->BrushColor(), 0x3366CCu);
        EXPECT_EQ(Shared().Drawing.BackgroundColor, 0xFFFFFFu);   // not until the canvas is made
        // 1000 x 1 lies at the edge of the allowed range and still makes a canvas.
        form.Edit1->setText("1000");
        form.Edit2->setText("1");
        form.Button2->click();
    });
    Click("N2");
    TForm2* document = Shared().ActiveDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(Shared().Drawing.BackgroundColor, 0x3366CCu);
    EXPECT_EQ(document->windowTitle(), "新建");
    // A single row of 1000 pixels, every one of them the chosen colour.
    EXPECT_EQ(PixelsOf(document->Document().ShownBitmap()), std::vector<TColor>(1000, 0x3366CC));
}

TEST_F(FileCommands, NewRefusesSizesOutsideOneToAThousandAndLetters)
{
    // converts marks texts that read as integers but fall outside 1..1000, which bring a message
    // box; a letter O in place of zero and an empty field do not read as integers and are reported
    // through Errors instead.
    const struct { const char* width; const char* height; bool converts; } refused[] = {
        {"0", "400", true}, {"1001", "400", true}, {"400", "0", true}, {"400", "1001", true},
        {"-5", "400", true}, {"4OO", "400", false}, {"400", "", false},
    };
    for (const auto& r : refused) {
        ui_->Boxes.clear();
        ui_->Errors.clear();
        bool stillOpen = false;
        bool accepted = true;
        ui_->DialogActions.push_back([&](QDialog& dialog) {
            auto& form = dynamic_cast<TForm15&>(dialog);
            form.Edit1->setText(r.width);
            form.Edit2->setText(r.height);
            form.Button2->click();
            // The action runs while the modal dialog is open; after the refused OK the dialog must
            // still be shown, not accepted, and have both fields unchanged.
            stillOpen = form.isVisible();
            accepted = form.result() == QDialog::Accepted;
            EXPECT_EQ(form.Edit1->text(), r.width);
            EXPECT_EQ(form.Edit2->text(), r.height);
        });
        Click("N2");
        EXPECT_TRUE(stillOpen) << r.width << " x " << r.height;
        EXPECT_FALSE(accepted);
        if (r.converts) {
            ASSERT_EQ(ui_->Boxes.size(), 1u);
            EXPECT_EQ(ui_->Boxes[0].Text, "宽高设置不正确,请重设,保证在1到1000之间");
            EXPECT_EQ(ui_->Boxes[0].Caption, "错误");
            EXPECT_EQ(ui_->Boxes[0].Type, MB_OK);
        } else {
            EXPECT_EQ(ui_->Errors.size(), 1u) << r.width << " x " << r.height;
        }
    }
    // None of the refused attempts made a document.
    EXPECT_EQ(DocumentWindowCount(), 0);
}

TEST_F(FileCommands, DocumentWindowsAreSizedAndPlacedByTheirPicture)
{
    // The numbers below assume a main window 738 pixels wide.
    ASSERT_EQ(main_->width(), 738);
    NewCanvas("400", "400");
    const QRect canvas = WindowOf(0)->geometry();
    // A 400 x 400 picture gets a 410 x 428 frame, 10 more in width and 28 more in height; it is
    // centred, so x = (738 - 410) / 2 = 164.
    EXPECT_EQ(canvas.width(), 410);
    EXPECT_EQ(canvas.x(), (738 - 410) / 2);
    EXPECT_EQ(canvas.height(), 428);
    // The whole picture shows: nothing to scroll.
    EXPECT_GE(Shared().DocumentWindows(0)->width(), 400);
    EXPECT_GE(Shared().DocumentWindows(0)->height(), 400);

    TBitmap big;
    MakeVariedPicture(big, 900, 800);
    main_->OpenPicture(big, "big");
    const QRect wide = WindowOf(1)->geometry();
    // A 900 x 800 picture does not fit, so its frame is capped at the full width of 738 and the
    // area's height.
    EXPECT_EQ(wide.width(), 738);
    EXPECT_EQ(wide.height(), main_->ClientArea->height());
    // Each new window sits below the previous one.
    EXPECT_GT(wide.y(), canvas.y());
    // Its title bar and close box lie inside the workspace, and scroll bars
    // reach the rest (laid out once the area has had its events).
    QCoreApplication::processEvents();
    const QWidget& workspace = *main_->ClientArea->viewport();
    EXPECT_LE(wide.right(), workspace.width() - 1);
    EXPECT_GE(wide.top(), 0);
    EXPECT_LE(wide.top() + Shared().DocumentWindows(1)->y(), workspace.height());
    EXPECT_TRUE(main_->ClientArea->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(main_->ClientArea->verticalScrollBar()->isVisible());

    // The placement function is also checked on its own: these arguments put the window at the
    // left edge, and in the second call the first two numbers equal the next two, so the window is
    // not centred and comes out 738 wide and 500 high.
    EXPECT_EQ(PlaceDocumentWindow(727, 603, 738, 632, 500).Left, 0);
    const DocumentPlacement exact = PlaceDocumentWindow(738, 632, 738, 632, 500);
    EXPECT_FALSE(exact.Centred);
    EXPECT_EQ(exact.Width, 738);
    EXPECT_EQ(exact.Height, 500);

}

// Pure geometry with no main window: PlaceTitleBar takes a window rectangle, the workspace size,
// the title bar height and the rectangles kept on top, and returns the frame's new top-left
// corner.
TEST(TitleBarPlacement, KeptInsideTheWorkspaceAndClearOfThePaletteMovedAsLittleAsPossible)
{
    // A 700 x 600 workspace, title bars 20 high; the palette docked at the
    // bottom right, or minimised at the bottom left.
    const QRect docked(580, 110, 120, 490);
    const QRect minimised(0, 580, 200, 20);
    const struct {
        const char* what;
        QRect window;
        QList<QRect> onTop;
        QPoint placed;
    } titleBars[] = {
        {"inside already", {24, 24, 400, 300}, {}, {24, 24}},
        {"past the right edge", {24, 24, 700, 300}, {}, {0, 24}},
        {"wider than the workspace: the boxes stay inside", {24, 24, 900, 300}, {}, {-200, 24}},
        {"below the bottom edge", {24, 590, 400, 300}, {}, {24, 580}},
        {"taller than the workspace", {24, 24, 400, 900}, {}, {24, 24}},
        {"above the palette", {44, 0, 650, 508}, {docked}, {44, 0}},
        {"beside the palette", {100, 300, 400, 300}, {docked}, {100, 300}},
        {"boxes under the palette, no room at its left: up", {44, 100, 650, 508}, {docked}, {44, 90}},
        {"under the palette, left is nearer than up", {300, 300, 400, 300}, {docked}, {180, 300}},
        {"up is nearer than left", {300, 100, 400, 300}, {docked}, {300, 90}},
        {"wider than the workspace, under the palette", {24, 200, 900, 300}, {docked}, {-200, 90}},
        {"on the minimised palette", {24, 590, 400, 300}, {minimised}, {24, 560}},
        {"no clear place: kept inside", {0, 50, 250, 100}, {{180, 0, 520, 600}, {0, 0, 180, 70}}, {0, 50}},
    };
    // Under the docked palette from (300, 300), moving left to clear x 580 costs 120 while moving
    // up above y 110 costs 210, so left wins with (180, 300); from (300, 100) going up costs only
    // 10, giving (300, 90); a 650-wide bar at x 44 would need x = -70 to clear the palette on the
    // left, so it goes up instead.
    for (const auto& t : titleBars)
        EXPECT_EQ(PlaceTitleBar(t.window, QSize(700, 600), 20, t.onTop), t.placed) << t.what;
}

TEST_F(FileCommands, ThePoolTakesTheLowestFreeSlotAndRefusesAFifty_firstWindow)
{
    TBitmap dot;
    MakePicture(dot, 2, 2, [](int, int) { return TColor(0x123456); });
    // Fills every slot; the counts below show the pool holds 50, with the last document in slot
    // 49.
    for (int i = 0; i < MaxDocuments; ++i)
        main_->OpenPicture(dot, "dot");
    EXPECT_EQ(Shared().OpenDocumentCount(), 50);
    EXPECT_EQ(Shared().ActiveSlot, 49);

    TBitmap picture;
    MakeBlockPicture(picture, 16, 16);
    picture.SaveToFile(PathOf("one-more.bmp"));
    ui_->FileAnswers.push_back(PathOf("one-more.bmp"));
    Click("N3");
    // The open after the pool is full brings a warning box and makes no window.
    ASSERT_EQ(ui_->Boxes.size(), 1u);
    EXPECT_EQ(ui_->Boxes[0].Text, "缓冲窗口队列已满,无法再打开新窗口.");
    EXPECT_EQ(ui_->Boxes[0].Caption, "Warning");
    EXPECT_EQ(ui_->Boxes[0].Type, MB_OK | MB_ICONWARNING);
    EXPECT_EQ(DocumentWindowCount(), 50);
    EXPECT_EQ(Shared().OpenDocumentCount(), 50);

    // Closing a document frame asks whether to save, and No lets it close, freeing slots 30 and 7.
    for (int slot : {30, 7}) {
        ui_->BoxAnswers.push_back(IDNO);
        WindowOf(slot)->close();
    }
    EXPECT_EQ(Shared().OpenDocumentCount(), 48);
    ui_->FileAnswers.push_back(PathOf("one-more.bmp"));
    Click("N3");
    // The next open takes slot 7, the lowest free one, even though slot 30 was freed first.
    EXPECT_FALSE(Shared().SlotFree(7));
    EXPECT_EQ(Shared().ActiveSlot, 7);
    EXPECT_EQ(Shared().DocumentWindows(7)->SlotIndex, 7);
    EXPECT_EQ(Shared().DocumentWindows(7)->windowTitle(), PathOf("one-more.bmp"));
    EXPECT_TRUE(Shared().SlotFree(30));
}

TEST_F(FileCommands, SaveAsWritesTheShownPictureOfTheActiveDocument)
{
    NewCanvas("30", "20");
    NewCanvas("12", "10");
    ASSERT_EQ(Shared().ActiveSlot, 1);
    ui_->FileAnswers.push_back(PathOf("saved.bmp"));
    // The save button works on the active document, the 12 x 10 canvas in slot 1.
    main_->SpeedButton1->click();
    ASSERT_EQ(ui_->Boxes.size(), 1u);
    EXPECT_EQ(ui_->Boxes[0].Text, "保存成功");
    TBitmap saved;
    saved.LoadFromFile(PathOf("saved.bmp"));
    EXPECT_EQ(saved.Width(), 12);
    EXPECT_EQ(PixelsOf(saved), PixelsOf(Shared().DocumentWindows(1)->Document().ShownBitmap()));
    // Saving neither retitles the window nor adds a listed history state.
    EXPECT_EQ(Shared().DocumentWindows(1)->windowTitle(), "新建");
    EXPECT_EQ(Shared().DocumentWindows(1)->Document().History.ListedStateCount(), 1);
}
