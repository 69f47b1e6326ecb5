#include "platform/qt/QtProfile.h"

#include "platform/ProfileNumber.h"

#include <QFile>
#include <QSettings>
#include <QStringList>

#include <limits>

namespace {

const char* const organisation = "Zelta";

QString Key(const std::string& section, const std::string& name)
{
    return QString::fromUtf8(section) + u'/' + QString::fromUtf8(name);
}

QByteArray Utf8Bytes(const std::string& text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

bool NumberOf(const QVariant& stored, std::int32_t& value)
{
    switch (stored.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        bool ok = false;
        const qlonglong number = stored.toLongLong(&ok);
        if (!ok || number < std::numeric_limits<std::int32_t>::min() ||
            number > std::numeric_limits<std::uint32_t>::max()) {
            return false;
        }
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(number));
        return true;
    }
    case QMetaType::QString:
        return ParseProfileNumber(stored.toString().toStdString(), value);
    case QMetaType::QByteArray:
        return ParseProfileNumber(stored.toByteArray().toStdString(), value);
    default:
        return false;
    }
}

} // namespace

CQtProfile::CQtProfile(const std::string& application, const std::string& shippedDefaults)
    : user(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, organisation,
                                       QString::fromUtf8(application))),
      machine(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::SystemScope, organisation))
{
    // The user's profile is only what the user's own store holds; machine-wide files do not
    // stand in for missing values.
    user->setFallbacksEnabled(false);
    if (!shippedDefaults.empty()) {
        shipped =
            std::make_unique<QSettings>(QFile::decodeName(shippedDefaults.c_str()), QSettings::IniFormat);
    }
}

CQtProfile::~CQtProfile() = default;

bool CQtProfile::ReadString(const std::string& section, const std::string& name, std::string& value) const
{
    const QVariant stored = user->value(Key(section, name));
    if (!stored.isValid()) {
        return false;
    }
    if (stored.typeId() == QMetaType::QByteArray) {
        value = stored.toByteArray().toStdString();
    } else if (stored.typeId() == QMetaType::QStringList) {
        // An INI line edited by hand with bare commas reads as a list.
        value = stored.toStringList().join(QStringLiteral(", ")).toStdString();
    } else {
        value = stored.toString().toStdString();
    }
    return true;
}

bool CQtProfile::ReadNumber(const std::string& section, const std::string& name, std::int32_t& value) const
{
    const QVariant stored = user->value(Key(section, name));
    return stored.isValid() && NumberOf(stored, value);
}

bool CQtProfile::WriteString(const std::string& section, const std::string& name, const std::string& value)
{
    const QByteArray bytes = Utf8Bytes(value);
    const QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() == bytes) {
        user->setValue(Key(section, name), text);
    } else {
        user->setValue(Key(section, name), bytes);
    }
    return user->status() == QSettings::NoError;
}

bool CQtProfile::WriteNumber(const std::string& section, const std::string& name, std::int32_t value)
{
    user->setValue(Key(section, name), static_cast<int>(value));
    return user->status() == QSettings::NoError;
}

bool CQtProfile::Flush()
{
    user->sync();
    return user->status() == QSettings::NoError;
}

bool CQtProfile::ReadMachineNumber(const std::string& name, std::int32_t& value) const
{
    const QString key = QString::fromUtf8(name);
    QVariant stored = machine->value(key);
    if (!stored.isValid() && shipped) {
        stored = shipped->value(key);
    }
    return stored.isValid() && NumberOf(stored, value);
}

std::string CQtProfile::Location() const
{
    return user->fileName().toStdString();
}
