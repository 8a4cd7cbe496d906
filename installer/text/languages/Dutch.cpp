/*
 * Supplies the Dutch wording of the installer and uninstaller as one table of 72 texts, which
 * pairsOf turns into translation pairs. The table carries no keys, so a text is known only by its
 * position, and the order has to match that of the French and German tables. A "%@" in a text
 * marks the place of a value, such as a size, a disk or a version.
 */
#include "installer/text/Languages.h"

namespace orvane::installer {

// A new text has to go in at the same index in the sibling tables too. One inserted in the middle
// here alone would shift each later text onto its neighbour's place: "Nee" is at index 10 and "Ja"
// at 11, so a shift by one would put "Nee" where "Ja" belongs.
TranslationPairs Dutch::getTranslation() {
    // Neighbouring literals without a comma between them are joined, so the two lines from "Deze
    // versie van Orvane" on form the single entry 28. A comma left out by mistake joins two texts
    // in the same way, moves the later ones up by one and leaves a null pointer at index 71, all
    // without a compile error. A 73rd entry, in contrast, does not compile.
    static const char* const texts[72] = {
        "\"Orvane\" installeren",
        "Inleiding",
        "Licentie",
        "Compatibel hostprogramma",
        "Bestemming kiezen",
        "Installatie",
        "Overzicht",
        "OK",
        "Opnieuw",
        "Annuleer",
        "Nee",
        "Ja",
        "Ga door",
        "Vorige",
        "Akkoord",
        "Niet akkoord",
        "Installeer",
        "Wijzig installatielocatie ...",
        "Sluit",
        "Kies map ...",
        "Softwarelicentieovereenkomst",
        "Kies onderdelen",
        "Compatibele hostprogramma's",
        "Standaardinstallatie op \"%@\"",
        "Kies een bestemming",
        "%@ wordt geïnstalleerd",
        "Installatiestatus",
        "Sluit het volgende programma:",
        "Deze versie van Orvane vereist Mac OS %@ of nieuwer om de installatie voort te zetten. "
        "Het installatieprogramma wordt nu gestopt.",
        "Er is al een nieuwere versie van Orvane geïnstalleerd. Weet u zeker dat u wilt "
        "installeren?",
        "Versie:",
        "Kies de onderdelen die u wilt installeren:",
        "Voeg Orvane toe aan de volgende hostprogramma's:",
        "De gekozen map is al toegevoegd.",
        "Het installatieprogramma van Orvane gebruikt de volgende map als bestemming:",
        "De installatie neemt %@ ruimte op uw computer in beslag.",
        "Klik op Installeer om een standaardinstallatie van deze software uit te voeren op de "
        "schijf \"%@\".",
        "Kies de schijf waarop u de Orvane-software wilt installeren.",
        "Voor de installatie van deze software is %@ ruimte nodig.",
        "U hebt ervoor gekozen deze software te installeren op de schijf \"%@\".",
        "U hebt ervoor gekozen deze software te installeren in de map \"%@\" op de schijf \"%@\".",
        "%@ vrij",
        "De gekozen bestemming kan niet worden gebruikt.",
        "Bestanden worden uitgepakt ...",
        "Bestanden worden geschreven ...",
        "Bestanden worden geïnstalleerd in %@ ...",
        "Systeem- en voorkeurbestanden worden geïnstalleerd ...",
        "De installatie is gelukt.",
        "De software is geïnstalleerd.",
        "Er is een fout opgetreden tijdens de installatie.",
        "Kies een taal uit de onderstaande lijst:",
        "Benodigde ruimte: ",
        "Beschikbare ruimte: ",
        "Er is niet genoeg vrije ruimte op het volume.",
        "Welkom!",
        "Bedankt voor het installeren van Orvane.",
        "Klik op de knop \"Ga door\" hieronder om uw software te installeren. Het "
        "installatieprogramma vindt automatisch de juiste hostprogramma's om de plug-ins van deze "
        "collectie te installeren.",
        "\"Orvane\" verwijderen",
        "Verwijder",
        "Orvane wordt verwijderd uit de volgende hostprogramma's:",
        "Behoud mijn eigen en geïmporteerde voorinstellingen.",
        "Orvane is volledig van het systeem verwijderd.",
        "Bezig met verwijderen...",
        "Hostprogramma:",
        "Bestand:",
        "Voorkeuren",
        "Help dit product te verbeteren door anonieme gebruiksstatistieken naar Corvia te sturen.",
        "Meer informatie over gebruiksstatistieken ...",
        "https://help.corvia.com/hc/articles/usage-statistics?ref_topic=installer&hl=nl",
        "Door Orvane te gebruiken gaat u akkoord met de Servicevoorwaarden en het Privacybeleid "
        "van Corvia.",
        "Servicevoorwaarden",
        "Privacybeleid",
    };
    // The table is static, so its pointers stay valid after the return, whatever the result keeps
    // of them.
    return pairsOf(texts);
}

}  // namespace orvane::installer
