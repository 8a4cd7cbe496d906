/*
 * Provides the German texts of the installer and uninstaller, from the window title and the page
 * names to the messages about success, failure and usage statistics. The single method passes a
 * fixed table of 72 entries to pairsOf and returns the pairs. Since the entries have no names, the
 * position of each one must agree with the Dutch and French tables.
 */
#include "installer/text/Languages.h"

namespace orvane::installer {

// The same wording may occur twice: entries 3 and 22 are both "Kompatible Host-Programme", where
// Dutch and French have a singular and a plural. Neither can be dropped as a duplicate, because
// the entries after it would all move up by one.
TranslationPairs German::getTranslation() {
    // Entries 51 and 52 end in a space, unlike the other labels with a colon, so that a size can
    // follow directly; trimming them would glue the two together. Entry 68 is a web address rather
    // than wording and differs between the three languages only in its "hl" value, here "de". Long
    // sentences are split over several literals, and the space before each break is part of the
    // text.
    static const char* const texts[72] = {
        "„Orvane“ installieren",
        "Einführung",
        "Lizenz",
        "Kompatible Host-Programme",
        "Zielauswahl",
        "Installation",
        "Zusammenfassung",
        "OK",
        "Wiederholen",
        "Abbrechen",
        "Nein",
        "Ja",
        "Fortfahren",
        "Zurück",
        "Akzeptieren",
        "Ablehnen",
        "Installieren",
        "Installationsort ändern ...",
        "Schließen",
        "Ordner auswählen ...",
        "Software-Lizenzvertrag",
        "Komponenten auswählen",
        "Kompatible Host-Programme",
        "Standardinstallation auf „%@“",
        "Ziel auswählen",
        "%@ wird installiert",
        "Installationsstatus",
        "Bitte schließen Sie das folgende Programm:",
        "Diese Version von Orvane benötigt Mac OS %@ oder neuer, um mit der Installation "
        "fortzufahren. Das Installationsprogramm wird jetzt beendet.",
        "Eine neuere Version von Orvane ist bereits installiert. Möchten Sie wirklich "
        "installieren?",
        "Version:",
        "Wählen Sie die Komponenten, die Sie installieren möchten:",
        "Orvane zu den folgenden Host-Programmen hinzufügen:",
        "Der ausgewählte Ordner wurde bereits hinzugefügt.",
        "Das Orvane-Installationsprogramm verwendet den folgenden Ordner als Zielpfad:",
        "Die Installation benötigt %@ Speicherplatz auf Ihrem Computer.",
        "Klicken Sie auf „Installieren“, um eine Standardinstallation dieser Software auf dem "
        "Volume „%@“ durchzuführen.",
        "Wählen Sie das Volume, auf dem Sie die Orvane-Software installieren möchten.",
        "Für die Installation dieser Software werden %@ Speicherplatz benötigt.",
        "Sie haben sich entschieden, diese Software auf dem Volume „%@“ zu installieren.",
        "Sie haben sich entschieden, diese Software im Ordner „%@“ auf dem Volume „%@“ zu "
        "installieren.",
        "%@ frei",
        "Der gewählte Zielpfad kann nicht verwendet werden.",
        "Dateien werden entpackt ...",
        "Dateien werden geschrieben ...",
        "Dateien werden nach %@ installiert ...",
        "System- und Einstellungsdateien werden installiert ...",
        "Die Installation war erfolgreich.",
        "Die Software wurde installiert.",
        "Während der Installation ist ein Fehler aufgetreten.",
        "Bitte wählen Sie eine Sprache aus der folgenden Liste:",
        "Benötigter Speicherplatz: ",
        "Verfügbarer Speicherplatz: ",
        "Auf dem Volume ist nicht genügend Speicherplatz frei.",
        "Willkommen!",
        "Vielen Dank, dass Sie Orvane installieren.",
        "Um Ihre Software zu installieren, klicken Sie bitte unten auf „Fortfahren“. Das "
        "Installationsprogramm findet automatisch die richtigen Host-Programme, um die Plug-ins "
        "dieser Sammlung zu installieren.",
        "„Orvane“ deinstallieren",
        "Deinstallieren",
        "Orvane wird aus den folgenden Host-Programmen entfernt:",
        "Meine eigenen und importierten Vorgaben behalten.",
        "Orvane wurde vollständig vom System entfernt.",
        "Wird entfernt ...",
        "Host-Programm:",
        "Datei:",
        "Einstellungen",
        "Helfen Sie mit, dieses Produkt zu verbessern, indem Sie anonyme Nutzungsstatistiken an "
        "Corvia senden.",
        "Mehr über Nutzungsstatistiken erfahren ...",
        "https://help.corvia.com/hc/articles/usage-statistics?ref_topic=installer&hl=de",
        "Mit der Nutzung von Orvane stimmen Sie den Nutzungsbedingungen und der "
        "Datenschutzerklärung von Corvia zu.",
        "Nutzungsbedingungen",
        "Datenschutzerklärung",
    };
    // The static array is set up once and shared by later calls, so calling this again for another
    // window costs only the building of the pairs.
    return pairsOf(texts);
}

}  // namespace orvane::installer
