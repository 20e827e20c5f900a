// Merging two records field by field.
#include "DuplicateMerge.h"

#include "exchange/DuplicateKeys.h"

namespace q2 {
namespace {

using F = TRecordFieldId;

constexpr TRecordFieldId kMergeFields[] = {
    F::PersonalFullName,
    F::PersonalFullNameKana,
    F::PerSonalHonorificTitle,
    F::PersonalFullZip,
    F::PerSonalAddress_1,
    F::PerSonalAddress_2,
    F::PerSonalTel_1,
    F::PerSonalTel_2,
    F::PerSonalMail_1,
    F::PerSonalMail_2,
    F::PerSonalHomePage,
    F::PersonalSex,
    F::CommonBirthday,
    F::OfficeKana,
    F::OfficeName,
    F::OfficeFullZip,
    F::OfficeAddress_1,
    F::OfficeAddress_2,
    F::OfficeTel_1,
    F::OfficeTel_2,
    F::OfficeMail_1,
    F::OfficeMail_2,
    F::OfficeHomePage,
    F::OfficePost,
    F::OfficeOfficialPosition,
    F::CommonMemo,
    F::CommonCategory_1,
    F::CommonCategory_2,
    F::CommonInsertStr_1,
    F::CommonInsertStr_2,
    F::CommonInsertStr_3,
    F::CommonInsertStr_4,
    F::CommonPrintCheck,
    F::CommonUseTypePersonal,
    F::CommonRegistDate,
};

void CopyField(TUserInfo& to, const TUserInfo& from, TRecordFieldId field) {
    switch (field) {
        case F::PersonalFullName:
            to.PerSonalName_1 = from.PerSonalName_1;
            to.PerSonalName_2 = from.PerSonalName_2;
            return;
        case F::PersonalFullNameKana:
            to.PerSonalKana_1 = from.PerSonalKana_1;
            to.PerSonalKana_2 = from.PerSonalKana_2;
            return;
        case F::PersonalFullZip:
            to.PerSonalZip_1 = from.PerSonalZip_1;
            to.PerSonalZip_2 = from.PerSonalZip_2;
            return;
        case F::OfficeFullZip:
            to.OfficeZip_1 = from.OfficeZip_1;
            to.OfficeZip_2 = from.OfficeZip_2;
            return;
        case F::PersonalSex:
            to.PersonalSex = from.PersonalSex;
            return;
        case F::CommonBirthday:
            to.CommonBirthday = from.CommonBirthday;
            return;
        case F::CommonPrintCheck:
            to.CommonPrintCheck = from.CommonPrintCheck;
            return;
        case F::CommonUseTypePersonal:
            to.CommonUseTypePersonal = from.CommonUseTypePersonal;
            return;
        case F::CommonRegistDate:
            to.CommonRegistDate = from.CommonRegistDate;
            return;
        default:
            if (const auto member = RecordField(field).Member) to.*member = from.*member;
            return;
    }
}

bool HasJointName(const TJointNameObject& j) {
    return !j.PrintName.trimmed().isEmpty();
}

}  // namespace

std::span<const TRecordFieldId> MergeFields() {
    return kMergeFields;
}

QString MergeFieldText(const TUserInfo& r, TRecordFieldId field) {
    if (field == F::CommonBirthday)
        return r.HasBirthday() ? FormatDate(r.CommonBirthday.date()) : QString();
    // A name or postal code without its halves is a space alone.
    return RecordField(field).SearchText(r).trimmed();
}

bool MergeFieldHasNothing(const TUserInfo& r, TRecordFieldId field) {
    switch (field) {
        case F::PersonalSex:
            return r.PersonalSex == TThSex::tsNone;
        case F::CommonBirthday:
            return !r.HasBirthday() || r.CommonBirthday.date() == r.CommonRegistDate.date();
        case F::PerSonalHomePage:
        case F::OfficeHomePage:
            return MergeFieldText(r, field).isEmpty() || MergeFieldText(r, field) == u"http://";
        case F::CommonPrintCheck:
        case F::CommonUseTypePersonal:
        case F::CommonRegistDate:
            return false;
        default:
            return MergeFieldText(r, field).isEmpty();
    }
}

bool MergeFieldsEqual(const TUserInfo& first, const TUserInfo& second, TRecordFieldId field) {
    return MergeFieldText(first, field) == MergeFieldText(second, field);
}

TMergeChoice DefaultMergeChoice(const TUserInfo& first, const TUserInfo& second) {
    const TMergeSide newer = first.CommonRegistDate.date() > second.CommonRegistDate.date()
                                 ? TMergeSide::First
                                 : TMergeSide::Second;
    TMergeChoice choice;
    for (TRecordFieldId f : MergeFields()) {
        if (f == F::CommonRegistDate)
            choice[f] = newer == TMergeSide::First ? TMergeSide::Second : TMergeSide::First;
        else if (MergeFieldsEqual(first, second, f) || MergeFieldHasNothing(second, f))
            choice[f] = TMergeSide::First;
        else if (MergeFieldHasNothing(first, f))
            choice[f] = TMergeSide::Second;
        else
            choice[f] = newer;
    }
    if (first.CommonImg_1.IsEmpty() != second.CommonImg_1.IsEmpty())
        choice.Picture = first.CommonImg_1.IsEmpty() ? TMergeSide::Second : TMergeSide::First;
    else
        choice.Picture = first.CommonImg_1 == second.CommonImg_1 ? TMergeSide::First : newer;
    return choice;
}

TMergedRecord MergeRecords(const TUserInfo& first, const TUserInfo& second,
                           const TMergeChoice& choice) {
    TMergedRecord out{first, {}};
    TUserInfo& r = out.Record;
    for (TRecordFieldId f : MergeFields())
        if (choice[f] == TMergeSide::Second) CopyField(r, second, f);

    for (const THistoryObject& h : second.CommonHistoryObjectList) {
        bool known = false;
        for (const THistoryObject& k : first.CommonHistoryObjectList) known = known || k == h;
        if (!known) r.CommonHistoryObjectList.Add(h);
    }
    r.CommonHistoryObjectList.Sort([](const THistoryObject& a, const THistoryObject& b) {
        return a.HistoryDate > b.HistoryDate;
    });

    // A joint name both records have, however it is written, is kept once.
    for (int i = 0; i < 4; ++i) {
        const TJointNameObject& j = second.JointName(i);
        if (!HasJointName(j)) continue;
        bool known = false;
        for (int k = 0; k < 4 && !known; ++k)
            known = HasJointName(r.JointName(k)) &&
                    NameKey(r.JointName(k).PrintName) == NameKey(j.PrintName);
        if (known) continue;
        int free = 0;
        while (free < 4 && HasJointName(r.JointName(free))) ++free;
        if (free < 4)
            r.JointName(free) = j;
        else
            out.JointNamesLeftOut << j.PrintName;
    }

    const TPicture& chosen =
        choice.Picture == TMergeSide::First ? first.CommonImg_1 : second.CommonImg_1;
    const TPicture& other =
        choice.Picture == TMergeSide::First ? second.CommonImg_1 : first.CommonImg_1;
    r.CommonImg_1 = chosen.IsEmpty() ? other : chosen;
    return out;
}

}  // namespace q2
