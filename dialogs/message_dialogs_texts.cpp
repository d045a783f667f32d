/*
 * Holds the twelve-row caption table, a shared row index that every caption lookup reads, and
 * per-button lookups for a dialog builder. setDialogLanguage checks and stores the index, and
 * dialogText, captionText and buttonText then read captions through it, so a change shows in every
 * caption read afterwards. The order of MessageButton indexes kButtons directly and, offset from
 * dtYes, the text columns, so these orders must stay aligned. defaultButton and cancelButton pick
 * the Enter and Esc buttons by checking a button set against a fixed preference list.
 */
#include "dialogs/message_dialogs_texts.h"

#include <stdexcept>

namespace dialogs {

// Column order: prompt cancel, warning, error, information, confirm, custom, then the buttons
// yes, no, OK, cancel, abort, retry, ignore, all, no to all, yes to all, help.
const std::array<TInternationalRec, kDialogLanguageCount> DialogTexts = {{
    {{"Cancel", "Warning", "Error", "Information", "Confirm", "", "Yes", "No", "OK", "Cancel", "Abort",
      "Retry", "Ignore", "All", "No to all", "Yes to all", "Help"}},
    {{"Отмена", "Предупреждение", "Ошибка", "Информация", "Подтверждение", "", "Да", "Нет", "OK", "Отмена",
      "Прервать", "Повторить", "Пропустить", "Все", "Нет для всех", "Да для всех", "Справка"}},
    {{"Cancelar", "Aviso", "Erro", "Informação", "Confirmação", "", "Sim", "Não", "OK", "Cancelar", "Abortar",
      "Repetir", "Ignorar", "Todos", "Não para todos", "Sim para todos", "Ajuda"}},
    {{"İptal", "Uyarı", "Hata", "Bilgi", "Onay", "", "Evet", "Hayır", "Tamam", "İptal", "Durdur",
      "Yeniden dene", "Yoksay", "Tümü", "Tümüne hayır", "Tümüne evet", "Yardım"}},
    {{"Abbrechen", "Warnung", "Fehler", "Information", "Bestätigen", "", "Ja", "Nein", "OK", "Abbrechen",
      "Abbruch", "Wiederholen", "Ignorieren", "Alle", "Alle nein", "Alle ja", "Hilfe"}},
    {{"Annuleren", "Waarschuwing", "Fout", "Informatie", "Bevestigen", "", "Ja", "Nee", "OK", "Annuleren",
      "Afbreken", "Opnieuw", "Negeren", "Alles", "Nee voor alles", "Ja voor alles", "Help"}},
    {{"Annuler", "Avertissement", "Erreur", "Information", "Confirmation", "", "Oui", "Non", "OK", "Annuler",
      "Abandonner", "Réessayer", "Ignorer", "Tous", "Non à tous", "Oui à tous", "Aide"}},
    {{"Άκυρο", "Προειδοποίηση", "Σφάλμα", "Πληροφορίες", "Επιβεβαίωση", "", "Ναι", "Όχι", "OK", "Άκυρο",
      "Διακοπή", "Επανάληψη", "Παράβλεψη", "Όλα", "Όχι σε όλα", "Ναι σε όλα", "Βοήθεια"}},
    {{"Cancelar", "Advertencia", "Error", "Información", "Confirmación", "", "Sí", "No", "Aceptar",
      "Cancelar", "Anular", "Reintentar", "Omitir", "Todos", "No a todos", "Sí a todos", "Ayuda"}},
    {{"Annulla", "Avviso", "Errore", "Informazione", "Conferma", "", "Sì", "No", "OK", "Annulla",
      "Interrompi", "Riprova", "Ignora", "Tutti", "No a tutti", "Sì a tutti", "Guida"}},
    {{"Mégsem", "Figyelmeztetés", "Hiba", "Információ", "Megerősítés", "", "Igen", "Nem", "OK", "Mégsem",
      "Megszakít", "Újra", "Kihagy", "Mind", "Mindre nem", "Mindre igen", "Súgó"}},
    {{"Anulare", "Avertisment", "Eroare", "Informații", "Confirmare", "", "Da", "Nu", "OK", "Anulare",
      "Abandon", "Reîncercare", "Ignorare", "Toate", "Nu la toate", "Da la toate", "Ajutor"}},
}};

namespace {

// Starts at English. Only setDialogLanguage changes it, and it checks the range first, so the
// value always stays between 0 and kDialogLanguageCount - 1.
int currentLanguage = dlEnglish;

// Control name and the modal result one button reports. Entries are indexed by the button's
// position in MessageButton.
struct ButtonInfo {
    std::string_view name;
    int result;
};

// In button order: Yes, No, OK, Cancel, Abort, Retry, Ignore, All, NoToAll, YesToAll, Help.
constexpr std::array<ButtonInfo, kMessageButtonCount> kButtons = {{
    {"Yes", mrYes},
    {"No", mrNo},
    {"OK", mrOK},
    {"Cancel", mrCancel},
    {"Abort", mrAbort},
    {"Retry", mrRetry},
    {"Ignore", mrIgnore},
    {"All", mrAll},
    {"NoToAll", mrNoToAll},
    {"YesToAll", mrYesToAll},
    {"Help", mrNone},
}};

// Writes the first button of 'order' that 'set' contains to out and returns true. If none match,
// it returns false and leaves out untouched. For example, with the set {Yes, No, Cancel} and the
// order {OK, Yes, Retry}, OK is absent and Yes matches, so out becomes Yes.
bool firstOf(MessageButtons set, std::initializer_list<MessageButton> order, MessageButton& out) {
    for (MessageButton b : order) {
        if (set.contains(b)) {
            out = b;
            return true;
        }
    }
    return false;
}

}  // namespace

int dialogLanguage() {
    return currentLanguage;
}

void setDialogLanguage(int language) {
    // An index past the table would read captions from nowhere.
    if (language < 0 || language >= kDialogLanguageCount)
        throw std::out_of_range("A párbeszédablakok nyelve 0 és 11 közötti sorszám lehet.");
    // Reached only with 0 to 11, so dialogText can index the table without a check of its own.
    currentLanguage = language;
}

std::string_view dialogText(DialogText which) {
    // Nothing is range-checked here: setDialogLanguage keeps currentLanguage in range, and 'which'
    // must be one of the seventeen DialogText columns.
    return DialogTexts[static_cast<std::size_t>(currentLanguage)].texts[static_cast<std::size_t>(which)];
}

std::string_view buttonName(MessageButton b) {
    // Indexes by the enum's position, so kButtons must list the buttons in MessageButton order.
    return kButtons[static_cast<std::size_t>(b)].name;
}

int buttonResult(MessageButton b) {
    return kButtons[static_cast<std::size_t>(b)].result;
}

DialogText buttonText(MessageButton b) {
    // The button texts start at dtYes in the same order as MessageButton, so the enum value is a
    // column offset. For example, Retry is 5, and dtYes (6) + 5 gives 11, which is dtRetry.
    return static_cast<DialogText>(dtYes + static_cast<int>(b));
}

bool defaultButton(MessageButtons set, MessageButton& out) {
    // A Yes/No set gets Yes, and an Abort/Retry/Ignore set gets Retry. A set with none of the
    // three returns false.
    return firstOf(set, {MessageButton::OK, MessageButton::Yes, MessageButton::Retry}, out);
}

bool cancelButton(MessageButtons set, MessageButton& out) {
    // OK is in both preference lists, so a dialog with only OK closes through OK on both Enter and
    // Esc.
    return firstOf(set, {MessageButton::Cancel, MessageButton::No, MessageButton::OK}, out);
}

std::string_view captionText(MessageType type) {
    switch (type) {
        case MessageType::Warning:
            return dialogText(dtWarning);
        case MessageType::Error:
            return dialogText(dtError);
        case MessageType::Information:
            return dialogText(dtInformation);
        case MessageType::Confirmation:
            return dialogText(dtConfirm);
        case MessageType::Custom:
            // Custom falls through to the empty view; each other type maps to its own column in
            // the current language.
            break;
    }
    return {};
}

}  // namespace dialogs
