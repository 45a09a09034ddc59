/*
 * Builds the text of each refusal that the Python module raises. Each function joins a fixed
 * Chinese sentence with the name, keyword, type or value it is given, and Quoted wraps names and
 * keywords. Callers add the full stop themselves, through WithFullStop in quorrel_module.cpp. The
 * functions share no state and can be called in any order.
 */
#include "python/python_messages.h"

#include "raster/messages.h"

namespace Messages {

QString PythonNotAnArray(const QString& typeName)
{
    return "需要一个形状为(高, 宽, 3)、元素类型为uint8的NumPy数组，而不是" + typeName;
}

QString PythonArrayElementType(const QString& dtype) { return "数组的元素类型必须是uint8（红、绿、蓝各一个字节），而不是" + dtype; }

QString PythonArrayShape(const QString& shape) { return "数组的形状必须是(高, 宽, 3)，而不是" + shape; }

QString PythonUnknownOperation(const QString& name)
{
    return "未知的操作" + Quoted(name) + "，quorrel.OPERATIONS 列出所有操作";
}

QString PythonNeedsArray(const QString& name) { return name + " 的第一个参数必须是图像的数组"; }

QString PythonTooManyArguments(const QString& name, int most, int given)
{
    // A limit of zero gets its own sentence saying the function takes no arguments, not "at most
    // 0". For example (name, 0, 2) takes this branch and (name, 3, 5) takes the next.
    if (most == 0)
        return QString("%1 不带参数，却给了%2个").arg(name).arg(given);
    return QString("%1 最多带%2个参数，却给了%3个").arg(name).arg(most).arg(given);
}

QString PythonUnknownKeyword(const QString& name, const QString& keyword)
{
    return name + " 没有名为" + Quoted(keyword) + "的参数";
}

QString PythonArgumentTwice(const QString& name, const QString& keyword)
{
    return name + " 的参数" + Quoted(keyword) + "给了两次";
}

QString PythonNotANumber(const QString& name, const QString& parameter, const QString& typeName)
{
    return name + " 的参数" + Quoted(parameter) + "必须是数，而不是" + typeName;
}

QString PythonTemplateNotSquare(const QString& name, const QString& parameter)
{
    return name + " 的参数" + Quoted(parameter) + "必须是逐行给出的方形数表，例如3 × 3或4 × 4";
}

QString PythonSelectionInvalid(const QString& text)
{
    return "select 需要四个整数 (左, 上, 右, 下)，而不是" + text;
}

QString PythonBackgroundInvalid(const QString& text)
{
    return "background 需要三个0到255的整数 (红, 绿, 蓝)，而不是" + text;
}

QString PythonNeedsSelection(const QString& name) { return name + " 需要选区：select=(左, 上, 右, 下)"; }

QString PythonNumberOutOfRange(const QString& parameter, int lowest, int highest, const QString& text)
{
    // The three numbers are filled in before text is appended, so a "%1" inside text is not taken
    // as a placeholder. For example, InRange("quality", 0, 1, 100) passes "0" as text.
    return QString("%1 必须是%2到%3的整数，而不是").arg(parameter).arg(lowest).arg(highest) + text;
}

}  // namespace Messages
