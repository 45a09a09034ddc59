#include "platform/dialogs.h"

#include "platform/application.h"
#include "platform/picture_preview.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QStringList>
#include <QVBoxLayout>

namespace {

ShowModalHook& ModalPresenter()
{
    static ShowModalHook hook;
    return hook;
}

TFileDialog::Hook& FilePresenter()
{
    static TFileDialog::Hook hook;
    return hook;
}

const QSize PreviewBox(200, 200);

// A column on the right of Qt's own file dialog with the current file's
// thumbnail and its size in pixels.
class PicturePreviewPane : public QWidget {
public:
    explicit PicturePreviewPane(QFileDialog& dialog) : QWidget(&dialog)
    {
        thumbnail_->setFrameShape(QFrame::StyledPanel);
        thumbnail_->setFixedSize(PreviewBox + QSize(2, 2) * thumbnail_->frameWidth());
        thumbnail_->setAlignment(Qt::AlignCenter);
        pictureSize_->setAlignment(Qt::AlignCenter);
        auto* column = new QVBoxLayout(this);
        column->addWidget(thumbnail_);
        column->addWidget(pictureSize_);
        column->addStretch();

        // Widened by the pane so that the file list keeps its room.
        const QSize listOnly = dialog.sizeHint();
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
            grid->addWidget(this, 0, grid->columnCount(), grid->rowCount(), 1);
        dialog.resize(listOnly.width() + sizeHint().width(), qMax(listOnly.height(), sizeHint().height()));

        QObject::connect(&dialog, &QFileDialog::currentChanged, this, &PicturePreviewPane::ShowFile);
        ShowFile(dialog.selectedFiles().value(0));
    }

private:
    void ShowFile(const QString& path)
    {
        thumbnail_->clear();
        pictureSize_->clear();
        if (path.isEmpty() || QFileInfo(path).isDir())
            return;
        const PicturePreview preview = LoadPicturePreview(path, PreviewBox);
        if (preview.IsEmpty()) {
            thumbnail_->setText("无法预览");
            return;
        }
        thumbnail_->setPixmap(QPixmap::fromImage(preview.thumbnail));
        pictureSize_->setText(QString("%1 x %2").arg(preview.pictureSize.width()).arg(preview.pictureSize.height()));
    }

    QLabel* thumbnail_ = new QLabel(this);
    QLabel* pictureSize_ = new QLabel(this);
};

}  // namespace

int ShowModal(QDialog& dialog)
{
    if (ModalPresenter())
        return ModalPresenter()(dialog);
    return dialog.exec();
}

ShowModalHook SetShowModalHook(ShowModalHook hook)
{
    ShowModalHook previous = std::move(ModalPresenter());
    ModalPresenter() = std::move(hook);
    return previous;
}

void ConnectGuarded(QAbstractButton* button, std::function<void()> handler)
{
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [handler = std::move(handler)] { Application::RunGuarded(handler); });
}

QString QtFilterFromPipeFilter(const QString& filter)
{
    const QStringList parts = filter.split('|');
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        // Qt reads the patterns from the last parentheses; a description that
        // already ends with them is kept as it is.
        const QString suffix = "(" + patterns + ")";
        entries << (parts[i].endsWith(suffix) ? parts[i] : QString("%1 %2").arg(parts[i], suffix));
    }
    return entries.join(";;");
}

bool TFileDialog::Execute()
{
    if (FilePresenter())
        return FilePresenter()(*this);
    const QString chosen = Present();
    if (chosen.isEmpty())
        return false;
    FileName = chosen;
    return true;
}

QString TFileDialog::Present() const
{
    const QString qtFilter = QtFilterFromPipeFilter(Filter);
    return mode_ == Mode::Save ? QFileDialog::getSaveFileName(nullptr, Title, FileName, qtFilter)
                               : QFileDialog::getOpenFileName(nullptr, Title, FileName, qtFilter);
}

QString TOpenPictureDialog::Present() const
{
    // Qt's own dialog, since a native one cannot take the preview pane.
    QFileDialog dialog(nullptr, Title, FileName, QtFilterFromPipeFilter(Filter));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    new PicturePreviewPane(dialog);   // owned by the dialog
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

TFileDialog::Hook TFileDialog::SetHook(Hook hook)
{
    Hook previous = std::move(FilePresenter());
    FilePresenter() = std::move(hook);
    return previous;
}
