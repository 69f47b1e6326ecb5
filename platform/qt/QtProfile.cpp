/*
 * Keeps profile values in QSettings stores: the user's own, the machine-wide one and an optional
 * shipped file. Section values are read from and written to the user store alone, while
 * readMachineNumber asks the machine store and then the shipped file. Numbers may be stored as
 * integers or as decimal text, and numberOf holds both to the same range. Written values reach the
 * disk when QSettings syncs, which flush forces.
 */
#include "platform/qt/QtProfile.h"

#include "platform/ProfileNumber.h"

#include <QFile>
#include <QSettings>
#include <QStringList>

#include <limits>

namespace zelta {

namespace {

const char* const organisation = "Zelta";

QString key(const std::string& section, const std::string& name)
{
    // The slash makes the section a QSettings group.
    return QString::fromUtf8(section) + u'/' + QString::fromUtf8(name);
}

QByteArray utf8Bytes(const std::string& text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

bool numberOf(const QVariant& stored, std::int32_t& value)
{
    // The type depends on where the value came from: an INI file gives back text, while a value
    // just set is still an integer.
    switch (stored.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        bool ok = false;
        const qlonglong number = stored.toLongLong(&ok);
        // The same limits as parseProfileNumber: 4294967295 is accepted and becomes -1, 4294967296
        // is refused.
        if (!ok || number < std::numeric_limits<std::int32_t>::min() ||
            number > std::numeric_limits<std::uint32_t>::max()) {
            return false;
        }
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(number));
        return true;
    }
    case QMetaType::QString:
        return parseProfileNumber(stored.toString().toStdString(), value);
    case QMetaType::QByteArray:
        return parseProfileNumber(stored.toByteArray().toStdString(), value);
    default:
        return false;
    }
}

} // namespace

QtProfile::QtProfile(const std::string& application, const std::string& shippedDefaults)
    : m_user(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, organisation,
                                         QString::fromUtf8(application))),
      m_machine(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::SystemScope, organisation))
{
    // The user's profile is only what the user's own store holds; machine-wide files do not
    // stand in for missing values.
    m_user->setFallbacksEnabled(false);
    if (!shippedDefaults.empty()) {
        m_shipped =
            std::make_unique<QSettings>(QFile::decodeName(shippedDefaults.c_str()), QSettings::IniFormat);
    }
}

QtProfile::~QtProfile() = default;

bool QtProfile::readString(const std::string& section, const std::string& name, std::string& value) const
{
    const QVariant stored = m_user->value(key(section, name));
    // An absent key gives an invalid variant, and value stays untouched.
    if (!stored.isValid()) {
        return false;
    }
    // writeString stores bytes that are not valid UTF-8 this way, so they are handed back without
    // conversion.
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

bool QtProfile::readNumber(const std::string& section, const std::string& name, std::int32_t& value) const
{
    const QVariant stored = m_user->value(key(section, name));
    return stored.isValid() && numberOf(stored, value);
}

bool QtProfile::writeString(const std::string& section, const std::string& name, const std::string& value)
{
    const QByteArray bytes = utf8Bytes(value);
    const QString text = QString::fromUtf8(bytes);
    // Invalid UTF-8 decodes to replacement characters, so the round trip differs and the raw bytes
    // are stored instead. A lone 0xE0 would otherwise come back as EF BF BD.
    if (text.toUtf8() == bytes) {
        m_user->setValue(key(section, name), text);
    } else {
        m_user->setValue(key(section, name), bytes);
    }
    // setValue changes the copy in memory, so a failed disk write may show only after flush.
    return m_user->status() == QSettings::NoError;
}

bool QtProfile::writeNumber(const std::string& section, const std::string& name, std::int32_t value)
{
    m_user->setValue(key(section, name), static_cast<int>(value));
    return m_user->status() == QSettings::NoError;
}

bool QtProfile::flush()
{
    m_user->sync();
    return m_user->status() == QSettings::NoError;
}

bool QtProfile::readMachineNumber(const std::string& name, std::int32_t& value) const
{
    const QString key = QString::fromUtf8(name);
    QVariant stored = m_machine->value(key);
    // The shipped file stands in only for an absent key; a machine value that is not a number
    // makes the read fail without trying it.
    if (!stored.isValid() && m_shipped) {
        stored = m_shipped->value(key);
    }
    return stored.isValid() && numberOf(stored, value);
}

std::string QtProfile::location() const
{
    return m_user->fileName().toStdString();
}

} // namespace zelta
