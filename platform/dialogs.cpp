#include "platform/dialogs.h"

#include "platform/hook.h"

#include "platform/application.h"
#include "platform/picture_preview.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGridLayout>
#include <QPushButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeDatabase>
#include <QPixmap>
#include <QStringList>
#include <QVBoxLayout>

namespace {

const QSize PreviewBox(200, 200);

// Icons and type descriptions from an entry's kind and name alone. Qt's own
// provider asks the MIME database, which reads a file's first bytes on the
// GUI thread: on a kernel file such as /proc/kmsg that read never returns.
class NameOnlyIconProvider : public QFileIconProvider {
public:
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override { return icon(info.isDir() ? Folder : File); }
    QString type(const QFileInfo& info) const override
    {
        if (info.isFile()) {
            const QMimeType byName =
                QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
            return byName.comment().isEmpty() ? byName.name() : byName.comment();
        }
        // Qt's translations carry these names for the file dialog.
        if (info.isRoot())
            return QFileDialog::tr("Drive");
        if (info.isDir())
            return QFileDialog::tr("Folder");
        if (info.isSymLink())
            return QFileDialog::tr("Shortcut");   // to nothing
        return QFileDialog::tr("Unknown");        // a pipe, a device or a socket
    }
};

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
    if (HookSlot<ShowModalHook>())
        return HookSlot<ShowModalHook>()(dialog);
    return dialog.exec();
}

ShowModalHook SetShowModalHook(ShowModalHook hook)
{
    return ReplaceHook(std::move(hook));
}

void ConnectGuarded(QAbstractButton* button, std::function<void()> handler)
{
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [handler = std::move(handler)] { Application::RunGuarded(handler); });
}

DialogButtons AddDialogButtons(QDialog& dialog, QBoxLayout& body, const QString& okText)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    DialogButtons buttons{new QPushButton(okText, &dialog), new QPushButton("取消", &dialog)};
    buttons.Ok->setDefault(true);
    buttons.Cancel->setAutoDefault(false);
    row->addWidget(buttons.Ok);
    row->addWidget(buttons.Cancel);
    body.addLayout(row);
    return buttons;
}

QString QtFilterFromPipeFilter(const QString& filter)
{
    const QStringList parts = filter.split('|');
    QStringList entries;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        // Qt takes the patterns from the last parentheses, also when the
        // description ends with parentheses of its own.
        entries << QString("%1 (%2)").arg(parts[i], patterns);
    }
    return entries.join(";;");
}

bool TFileDialog::Execute()
{
    if (HookSlot<TFileDialog::Hook>())
        return HookSlot<TFileDialog::Hook>()(*this);
    QFileDialog dialog;
    Prepare(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().value(0).isEmpty())
        return false;
    FileName = dialog.selectedFiles().value(0);
    // Qt names the chosen filter as it shows it: by its description alone.
    const QStringList parts = Filter.split('|');
    for (int i = 0; i < parts.size(); i += 2)
        if (parts[i] == dialog.selectedNameFilter())
            FilterIndex = i / 2 + 1;
    return true;
}

void TFileDialog::Prepare(QFileDialog& dialog) const
{
    // Qt's own dialog: a native one could not take the preview pane nor keep
    // to these options. The program asks its own question before replacing a
    // file, and the filter's patterns stay out of sight: the program's
    // descriptions already say what they list.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite |
                      QFileDialog::HideNameFilterDetails);
    static NameOnlyIconProvider iconProvider;
    dialog.setIconProvider(&iconProvider);
    if (!Title.isEmpty())
        dialog.setWindowTitle(Title);
    const QStringList filters = QtFilterFromPipeFilter(Filter).split(";;");
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.value(FilterIndex - 1));
    if (mode_ == Mode::Save)
        dialog.setAcceptMode(QFileDialog::AcceptSave);
    else
        dialog.setFileMode(QFileDialog::ExistingFile);
    if (QFileInfo(FileName).isDir())
        dialog.setDirectory(FileName);
    else
        dialog.selectFile(FileName);
}

void TOpenPictureDialog::Prepare(QFileDialog& dialog) const
{
    TOpenDialog::Prepare(dialog);
    new PicturePreviewPane(dialog);   // owned by the dialog
}

TFileDialog::Hook TFileDialog::SetHook(Hook hook)
{
    return ReplaceHook(std::move(hook));
}
