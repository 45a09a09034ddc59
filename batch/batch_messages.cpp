/*
 * Builds the usage-error texts that ParseCommand and ParseStep throw. Each text names the option
 * or operation as it was typed and quotes the rejected text through Quoted.
 */
#include "batch/batch_messages.h"

#include "raster/messages.h"

namespace Messages {

QString BatchSelectionInvalid(const QString& option, const QString& text)
{
    return option + " 需要四个整数 L,T,R,B，而不是" + Quoted(text);
}

QString BatchColourInvalid(const QString& option, const QString& text)
{
    return option + " 需要十六进制的颜色 RRGGBB，而不是" + Quoted(text);
}

QString BatchNumberInvalid(const QString& option, const QString& text, int lowest, int highest)
{
    // For "--quality", "0", 1 and 100, this gives "--quality 需要1到100的整数，而不是" followed by the
    // quoted "0".
    return QString("%1 需要%2到%3的整数，而不是").arg(option).arg(lowest).arg(highest) + Quoted(text);
}

QString BatchUnknownOperation(const QString& name) { return "未知的操作" + Quoted(name) + "，--help 列出所有操作"; }

QString BatchNeedsParameters(const QString& name, const QString& parameters)
{
    // %1 is used twice, so the name appears before the colon and again in the example
    // "name=parameters".
    return QString("%1 需要参数：%1=%2").arg(name, parameters);
}

QString BatchTakesNoParameters(const QString& name) { return name + " 不带参数"; }

QString BatchNeedsValue(const QString& option) { return option + " 需要一个值"; }

QString BatchUnknownOption(const QString& option) { return "未知的选项 " + option; }

QString BatchFilesMissing() { return "需要输入文件 INPUT 和输出文件 OUTPUT"; }

QString BatchInputMissing() { return "需要输入文件 INPUT"; }

QString BatchNeedsSelection(const QString& name) { return name + " 需要 --select"; }

}  // namespace Messages
