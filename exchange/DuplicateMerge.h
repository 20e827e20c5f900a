// Two records of one person made into one: field by field from the side the
// user picks, the histories and joint names of both, the picture kept.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <span>

#include "model/RecordField.h"

namespace q2 {

enum class TMergeSide : unsigned char { First, Second };

// The fields a merge asks about, in the order the editor shows them: every
// stored field of the record, a name, a reading and a postal code each as
// one field (PersonalFullName, PersonalFullNameKana, PersonalFullZip,
// OfficeFullZip), since their halves belong together. Joint names and
// history are joined, never chosen, and the picture is asked apart.
std::span<const TRecordFieldId> MergeFields();

// The side each field and the picture come from.
struct TMergeChoice {
    std::array<TMergeSide, kRecordFieldCount> Fields{};
    TMergeSide Picture = TMergeSide::First;

    TMergeSide& operator[](TRecordFieldId id) { return Fields[static_cast<size_t>(id)]; }
    TMergeSide operator[](TRecordFieldId id) const { return Fields[static_cast<size_t>(id)]; }
};

// A field as the merge shows it: the list's text without spaces around it,
// empty without a birthday.
QString MergeFieldText(const TUserInfo& record, TRecordFieldId field);
// Nothing worth keeping over the other side's value: an empty text, a home
// page of "http://" alone, no sex, no birthday or one on the day of
// registration (what the add button sets).
bool MergeFieldHasNothing(const TUserInfo& record, TRecordFieldId field);
bool MergeFieldsEqual(const TUserInfo& first, const TUserInfo& second, TRecordFieldId field);

// Per field the side that has something; where both do and they differ,
// the newer record (the later registration; the second on the same day),
// except the registration date itself, which keeps the earlier.
TMergeChoice DefaultMergeChoice(const TUserInfo& first, const TUserInfo& second);

struct TMergedRecord {
    TUserInfo Record;
    // Joint names of the second record for which the four places were full.
    QStringList JointNamesLeftOut;
};

// The first record with every field the choice gives to the second taken
// from it (a field chosen empty stays empty); the history entries of both,
// each once, newest first as the editor lists them; the joint names of the
// first in their places and those of the second the first lacks in the
// free places; the picture of the chosen side, or of the other where that
// side has none.
TMergedRecord MergeRecords(const TUserInfo& first, const TUserInfo& second,
                           const TMergeChoice& choice);

}  // namespace q2
