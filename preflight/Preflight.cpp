// Findings: their codes and weights, the fix applied to a record, the line
// q2tool prints.
#include "preflight/Preflight.h"

#include "model/RecordField.h"

namespace q2 {
namespace {

struct CodeInfo {
    TPreflightCode Code;
    const char* Name;
    TPreflightSeverity Severity;
};
constexpr CodeInfo kCodes[] = {
    {TPreflightCode::ZipEmpty, "zip-empty", TPreflightSeverity::Fault},
    {TPreflightCode::ZipMalformed, "zip-malformed", TPreflightSeverity::Fault},
    {TPreflightCode::ZipUnknown, "zip-unknown", TPreflightSeverity::Fault},
    {TPreflightCode::ZipTownMismatch, "zip-town", TPreflightSeverity::Warning},
    {TPreflightCode::ZipNoAddressNumber, "zip-no-address-number", TPreflightSeverity::Info},
    {TPreflightCode::AddressEmpty, "address-empty", TPreflightSeverity::Fault},
    {TPreflightCode::GlyphMissing, "glyph-missing", TPreflightSeverity::Fault},
    {TPreflightCode::VerticalFormMissing, "glyph-no-vertical-form", TPreflightSeverity::Warning},
    {TPreflightCode::FitFloor, "fit-floor", TPreflightSeverity::Warning},
    {TPreflightCode::FitOverflow, "fit-overflow", TPreflightSeverity::Fault},
    {TPreflightCode::MailCharset, "mail-charset", TPreflightSeverity::Fault},
    {TPreflightCode::MailNoAddress, "mail-no-address", TPreflightSeverity::Fault},
    {TPreflightCode::MailUnsafeAddress, "mail-unsafe-address", TPreflightSeverity::Fault},
    {TPreflightCode::NameEmpty, "name-empty", TPreflightSeverity::Fault},
    {TPreflightCode::NameNoHonorific, "name-no-honorific", TPreflightSeverity::Info},
    {TPreflightCode::NameOnchuWithSama, "name-onchu-sama", TPreflightSeverity::Fault},
    {TPreflightCode::InkOutsidePrintable, "printable-area", TPreflightSeverity::Warning},
};

const CodeInfo& Info(TPreflightCode code) {
    for (const CodeInfo& c : kCodes)
        if (c.Code == code) return c;
    return kCodes[0];
}

// The text a property name stands for, nullptr when it is none.
QString* FieldOf(TUserInfo& r, const QString& name) {
    const TRecordField* f = RecordFieldNamed(name);
    return f ? f->TextIn(r) : nullptr;
}

}  // namespace

QString PreflightCodeName(TPreflightCode code) { return QString::fromLatin1(Info(code).Name); }
TPreflightSeverity SeverityOf(TPreflightCode code) { return Info(code).Severity; }

QString SeverityText(TPreflightSeverity severity) {
    switch (severity) {
        case TPreflightSeverity::Fault: return QStringLiteral("エラー");
        case TPreflightSeverity::Warning: return QStringLiteral("警告");
        case TPreflightSeverity::Info: return QStringLiteral("情報");
    }
    return QString();
}

bool HasFault(const QList<TPreflightFinding>& findings) {
    for (const TPreflightFinding& f : findings)
        if (f.Severity() == TPreflightSeverity::Fault) return true;
    return false;
}

bool ApplyFix(const TPreflightFinding& finding, TUserInfo* record, QString* subject, QString* body) {
    if (finding.Fix.isEmpty()) return false;
    // Every field is looked up and checked before any is written, so that a
    // fix is applied whole or not at all.
    QList<QString*> targets;
    for (const TFieldEdit& e : finding.Fix) {
        QString* field = nullptr;
        if (e.Field == QString::fromUtf8(kSubjectField)) field = subject;
        else if (e.Field == QString::fromUtf8(kBodyField)) field = body;
        else if (record) field = FieldOf(*record, e.Field);
        if (!field) return false;
        if (e.Whole ? *field != e.From : !field->contains(e.From)) return false;
        targets.append(field);
    }
    for (qsizetype i = 0; i < targets.size(); ++i) {
        const TFieldEdit& e = finding.Fix[i];
        if (e.Whole) *targets[i] = e.To;
        else targets[i]->replace(e.From, e.To);
    }
    return true;
}

QString FieldCaption(const QString& field) {
    const TRecordField* f = RecordFieldNamed(field);
    if (!f) return field;
    if (!f->Caption.isEmpty()) return f->Caption.toString();
    return f->ListCaption.isEmpty() ? field : f->ListCaption.toString();
}

QString PreflightLine(const TPreflightFinding& f, int index) {
    auto clean = [](QString s) { return s.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' '); };
    return QStringList{index < 0 ? QStringLiteral("-") : QString::number(index), clean(f.Name), f.Field,
                       PreflightCodeName(f.Code), clean(f.Message), clean(f.Suggestion)}
        .join(u'\t');
}

}  // namespace q2
