// The fields of an address record: every stored property with the way the
// book file and q2tool's JSON keep it, and the texts derived from them. The
// address list, the search, the CSV export and import, the print lists, the
// record editor and the vCard preview take captions, texts and setters from
// here; the book reader and writer, q2tool and the check before printing take
// the names and the order.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <span>

#include "model/UserInfo.h"

namespace q2 {

// Every property of a record in the order of the record's property table,
// with the derived texts among them.
enum class TRecordFieldId : int {
    PerSonalKana_1,
    PerSonalKana_2,
    PerSonalName_1,
    PerSonalName_2,
    PerSonalHonorificTitle,
    PerSonalZip_1,
    PerSonalZip_2,
    PerSonalAddress_1,
    PerSonalAddress_2,
    PerSonalTel_1,
    PerSonalTel_2,
    PerSonalMail_1,
    PerSonalMail_2,
    PerSonalHomePage,
    PersonalSex,
    PersonalAge,
    OfficeKana,
    OfficeName,
    OfficeZip_1,
    OfficeZip_2,
    OfficeAddress_1,
    OfficeAddress_2,
    OfficeTel_1,
    OfficeTel_2,
    OfficeMail_1,
    OfficeMail_2,
    OfficeHomePage,
    OfficePost,
    OfficeOfficialPosition,
    CommonJointNameObj_1_PrintData,
    CommonJointNameObj_1_PrintName,
    CommonJointNameObj_1_HonorificTitle,
    CommonJointNameObj_2_PrintData,
    CommonJointNameObj_2_PrintName,
    CommonJointNameObj_2_HonorificTitle,
    CommonJointNameObj_3_PrintData,
    CommonJointNameObj_3_PrintName,
    CommonJointNameObj_3_HonorificTitle,
    CommonJointNameObj_4_PrintData,
    CommonJointNameObj_4_PrintName,
    CommonJointNameObj_4_HonorificTitle,
    CommonMemo,
    CommonHistoryObjectList,
    CommonPrintCheck,
    CommonUseTypePersonal,
    CommonRegistDate,
    CommonBirthday,
    CommonCategory_1,
    CommonCategory_2,
    CommonInsertStr_1,
    CommonInsertStr_2,
    CommonInsertStr_3,
    CommonInsertStr_4,
    CommonImg_1,
    PersonalFullName,
    PersonalFullNameKana,
    PersonalFullZip,
    OfficeFullZip,
    CommonHistoryOneLine,
};
constexpr int kRecordFieldCount = static_cast<int>(TRecordFieldId::CommonHistoryOneLine) + 1;

// How a setter keeps the text of a stored text property.
enum class TTextForm { AsGiven, HalfWidth, FullWidth };

// How the book file keeps a property. Text, Flag and Date are reached through
// the row's members; the sex, the picture and the history are the record's
// only properties of their kind.
enum class TFieldStorage : unsigned char {
    Derived,  // computed from the others, not kept
    Text,     // a text field
    Sex,      // one byte, the TThSex value
    Flag,     // "-1" or "0" as a text
    Date,     // "yyyy/mm/dd" as a text; the time of day is not kept
    Picture,  // its size, its kind and its bytes
    History,  // the number of entries, then each entry, last to first
};

struct TRecordField {
    using Getter = QString (*)(const TUserInfo&, QDate today);
    using Setter = void (*)(TUserInfo&, const QString& text, const QDateTime& now);
    using SortGetter = qint64 (*)(const TUserInfo&, QDate today);

    TRecordFieldId Id;
    // The property name and q2tool's JSON key; a joint name's parts are
    // "CommonJointNameObj_1.PrintName", keys of the object "CommonJointNameObj_1".
    const char* Name;
    TFieldStorage Storage = TFieldStorage::Derived;
    // Each view's caption; empty where the view does not offer the field.
    QStringView ListCaption = {};    // the address list and the print dialog's list
    QStringView SearchCaption = {};  // the search's topic box
    QStringView ExportCaption = {};  // the export dialog's check box
    QStringView CsvCaption = {};     // the CSV header line and the import destination
    // Where a message names the field (a finding of the check before printing,
    // the vCard preview's picture) when the list's caption is not its name.
    QStringView Caption = {};
    // A plain text property: read and written through this member, kept in `Form`.
    QString TUserInfo::*Member = nullptr;
    TTextForm Form = TTextForm::AsGiven;
    // A joint name's part: the joint name 0…3 and its text or print mark.
    int Joint = -1;
    QString TJointNameObject::*JointText = nullptr;
    bool TJointNameObject::*JointFlag = nullptr;
    // A flag or a date of the record itself.
    bool TUserInfo::*FlagMember = nullptr;
    QDateTime TUserInfo::*DateMember = nullptr;
    // Fields that are no plain text property, or whose text differs between views.
    Getter Get = nullptr;
    Getter SearchGet = nullptr;  // the search's text where it is not Get's
    Getter ExportGet = nullptr;  // the CSV export's text where it is not Get's
    Setter Set = nullptr;
    // Sorted by this number instead of the collated text.
    SortGetter SortNumber = nullptr;
    // The text may hold line breaks (CR LF).
    bool MultiLine = false;
    // The book file keeps the property after all the others.
    bool StoredLast = false;
    // A derived value that is a number: q2tool's JSON writes its export text unquoted.
    bool Numeric = false;

    // The text the address list, the print dialog's list and the list print show.
    // Ages are counted on `today`; without one, on the program clock's today,
    // which is then read only for an age.
    QString Text(const TUserInfo& record, QDate today = QDate()) const;
    QString SearchText(const TUserInfo& record, QDate today = QDate()) const;
    QString ExportText(const TUserInfo& record, QDate today = QDate()) const;

    constexpr bool Stored() const { return Storage != TFieldStorage::Derived; }
    // The stored text of a Text property, the flag of a Flag property; nullptr
    // for any other.
    QString* TextIn(TUserInfo& record) const;
    const QString* TextIn(const TUserInfo& record) const;
    bool* FlagIn(TUserInfo& record) const;
    const bool* FlagIn(const TUserInfo& record) const;
    // A joint name's part: the key of the part inside its joint name's object.
    const char* PartName() const;

    bool Writable() const { return Set || Member; }
    // Stores a text as the CSV import gives it, line breaks as CR LF; `now`
    // stands in for a date that does not parse. Does nothing to a read-only field.
    void SetText(TUserInfo& record, const QString& text, const QDateTime& now) const;

    bool SortsByNumber() const { return SortNumber != nullptr; }
    qint64 SortKey(const TUserInfo& record, QDate today = QDate()) const {
        return SortNumber(record, today);
    }
};

const TRecordField& RecordField(TRecordFieldId id);
std::span<const TRecordField> RecordFields();
// The row of a property name; nullptr for a name that is none.
const TRecordField* RecordFieldNamed(QStringView name);
// The stored properties in the order of the book file.
std::span<const TRecordField* const> BookFileFields();

// The columns of the address list, its print mark first. The print dialog's
// list shows the same columns without the print mark.
std::span<const TRecordFieldId> AddressListFields();

}  // namespace q2
