/*
 * Holds the French texts for installing and removing the product and returns them as translation
 * pairs built by pairsOf. Entry n says the same as entry n of the Dutch and German tables, and
 * nothing but this agreement in order ties a text to its use. Some entries are whole sentences,
 * others button labels, titles or beginnings of a line to which a value is added.
 */
#include "installer/text/Languages.h"

namespace orvane::installer {

// Labels that a sentence quotes must change together with the sentence. Entry 56 tells the user to
// click "Continuer", which is the label at index 12, and entry 36 names "Installer", the label at
// index 16.
TranslationPairs French::getTranslation() {
    // Entry 40 has two "%@" places, the folder first and then the disk, as in the other two
    // languages. The marks carry no numbers, so a wording that named the disk first would receive
    // the two values the wrong way round. The accents, guillemets and curved apostrophes are
    // written directly in the literals, so the file has to keep the encoding the compiler reads it
    // in.
    static const char* const texts[72] = {
        "Installer « Orvane »",
        "Introduction",
        "Licence",
        "Application hôte compatible",
        "Choix de la destination",
        "Installation",
        "Résumé",
        "OK",
        "Réessayer",
        "Annuler",
        "Non",
        "Oui",
        "Continuer",
        "Retour",
        "Accepter",
        "Refuser",
        "Installer",
        "Modifier l’emplacement d’installation ...",
        "Fermer",
        "Choisir un dossier ...",
        "Contrat de licence du logiciel",
        "Choisir les composants",
        "Applications hôtes compatibles",
        "Installation standard sur « %@ »",
        "Choisissez une destination",
        "Installation de %@",
        "État de l’installation",
        "Veuillez fermer l’application suivante :",
        "Cette version d’Orvane nécessite Mac OS %@ ou une version ultérieure pour poursuivre "
        "l’installation. Le programme d’installation va maintenant se fermer.",
        "Une version plus récente d’Orvane est déjà installée. Voulez-vous vraiment procéder à "
        "l’installation ?",
        "Version :",
        "Choisissez les composants à installer :",
        "Ajouter Orvane aux applications hôtes suivantes :",
        "Le dossier sélectionné a déjà été ajouté.",
        "Le programme d’installation d’Orvane utilisera le dossier suivant comme destination :",
        "L’installation occupera %@ d’espace sur votre ordinateur.",
        "Cliquez sur Installer pour effectuer une installation standard de ce logiciel sur le "
        "disque « %@ ».",
        "Choisissez le disque sur lequel vous souhaitez installer le logiciel Orvane.",
        "L’installation de ce logiciel nécessite %@ d’espace.",
        "Vous avez choisi d’installer ce logiciel sur le disque « %@ ».",
        "Vous avez choisi d’installer ce logiciel dans le dossier « %@ » du disque « %@ ».",
        "%@ libres",
        "Le chemin de destination choisi ne peut pas être utilisé.",
        "Extraction des fichiers ...",
        "Écriture des fichiers ...",
        "Installation des fichiers dans %@ ...",
        "Installation des fichiers système et de préférences ...",
        "L’installation a réussi.",
        "Le logiciel a été installé.",
        "Une erreur s’est produite pendant l’installation.",
        "Veuillez choisir une langue dans la liste ci-dessous :",
        "Espace requis : ",
        "Espace disponible : ",
        "Il n’y a pas assez d’espace libre sur le volume.",
        "Bienvenue !",
        "Merci d’installer Orvane.",
        "Pour installer votre logiciel, cliquez sur le bouton « Continuer » ci-dessous. Le "
        "programme d’installation trouvera automatiquement les applications hôtes où installer les "
        "plug-ins de cette collection.",
        "Désinstallation d’« Orvane »",
        "Désinstaller",
        "Orvane sera supprimé des applications hôtes suivantes :",
        "Conserver mes préréglages personnalisés et importés.",
        "Orvane a été entièrement supprimé du système.",
        "Suppression...",
        "Hôte :",
        "Fichier :",
        "Préférences",
        "Aidez-nous à améliorer ce produit en envoyant des statistiques d’utilisation anonymes à "
        "Corvia.",
        "En savoir plus sur les statistiques d’utilisation ...",
        "https://help.corvia.com/hc/articles/usage-statistics?ref_topic=installer&hl=fr",
        "En utilisant Orvane, vous acceptez les Conditions d’utilisation et la Politique de "
        "confidentialité de Corvia.",
        "Conditions d’utilisation",
        "Politique de confidentialité",
    };
    // Only the texts are passed on, so the array must be complete and in order at this point; an
    // entry without initializer would arrive as a null pointer.
    return pairsOf(texts);
}

}  // namespace orvane::installer
