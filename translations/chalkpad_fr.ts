<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>AboutWindow</name>
    <message>
        <source>About Chalkpad</source>
        <translation>À propos de Chalkpad</translation>
    </message>
    <message>
        <source>Chalkpad is a tutor of elementary arithmetic for young students.
It writes addition, subtraction, multiplication and division problems
on a chalkboard and checks each answer.
Older students can practise with negative numbers (Math &gt; Negatives).
Every correct answer uncovers one more piece of a hidden picture,
until the whole picture is there.

We would love to hear how Chalkpad works for you and your children:
tell us what you like, what puzzles you and what you would add.</source>
        <translation>Chalkpad aide les jeunes élèves à apprendre le calcul.
Il écrit des additions, des soustractions, des multiplications
et des divisions au tableau noir et vérifie chaque réponse.
Les plus grands peuvent s’entraîner avec les nombres négatifs
(Calcul &gt; Nombres négatifs).
Chaque bonne réponse découvre un morceau de plus d’une image cachée,
jusqu’à ce que l’image soit entière.

Nous aimerions savoir ce que vous et vos enfants pensez de Chalkpad&#xa0;:
ce qui vous plaît, ce qui vous surprend et ce que vous ajouteriez.</translation>
    </message>
    <message>
        <source>Free software under the GNU General Public License, version 3 or later.</source>
        <translation>Logiciel libre sous licence GNU General Public License, version 3 ou ultérieure.</translation>
    </message>
</context>
<context>
    <name>BoardKeypad</name>
    <message>
        <source>Go!</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Effacer</translation>
    </message>
</context>
<context>
    <name>BoardMenus</name>
    <message>
        <source>&amp;Program</source>
        <translation>&amp;Programme</translation>
    </message>
    <message>
        <source>&amp;Restart</source>
        <translation>&amp;Recommencer</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>&amp;Math</source>
        <translation>&amp;Calcul</translation>
    </message>
    <message>
        <source>Negatives</source>
        <translation>Nombres négatifs</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Addition</translation>
    </message>
    <message>
        <source>Subtract</source>
        <translation>Soustraction</translation>
    </message>
    <message>
        <source>Multiply</source>
        <translation>Multiplication</translation>
    </message>
    <message>
        <source>Divide</source>
        <translation>Division</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>Bitmap</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Pieces</source>
        <translation>Morceaux</translation>
    </message>
    <message>
        <source>%1  (%2 X %2)</source>
        <translation>%1  (%2 × %2)</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>Sons</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Remettre à zéro</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Affichage</translation>
    </message>
    <message>
        <source>Bigger</source>
        <translation>Plus grand</translation>
    </message>
    <message>
        <source>Smaller</source>
        <translation>Plus petit</translation>
    </message>
    <message>
        <source>Normal Size</source>
        <translation>Taille normale</translation>
    </message>
    <message>
        <source>Read Aloud</source>
        <translation>Lire à voix haute</translation>
    </message>
    <message>
        <source>Say It Again</source>
        <translation>Répéter</translation>
    </message>
    <message>
        <source>High Contrast</source>
        <translation>Contraste élevé</translation>
    </message>
</context>
<context>
    <name>BoardWindow</name>
    <message>
        <source>Correct= %1, Retries= %2</source>
        <translation>Justes= %1, Erreurs= %2</translation>
    </message>
    <message>
        <source>top number</source>
        <translation>nombre du haut</translation>
    </message>
    <message>
        <source>bottom number</source>
        <translation>nombre du bas</translation>
    </message>
    <message>
        <source>answer</source>
        <translation>réponse</translation>
    </message>
    <message>
        <source>operation sign</source>
        <translation>signe de l’opération</translation>
    </message>
    <message>
        <source>Keeping Score</source>
        <translation>On compte les points</translation>
    </message>
    <message>
        <source>score</source>
        <translation>score</translation>
    </message>
    <message>
        <source>My Math Board</source>
        <translation>Mon tableau de calcul</translation>
    </message>
    <message>
        <source>Chalkboard</source>
        <translation>Tableau noir</translation>
    </message>
    <message>
        <source>plus</source>
        <translation>plus</translation>
    </message>
    <message>
        <source>minus</source>
        <translation>moins</translation>
    </message>
    <message>
        <source>times</source>
        <translation>fois</translation>
    </message>
    <message>
        <source>divided by</source>
        <translation>divisé par</translation>
    </message>
    <message>
        <source>Operation: %1</source>
        <translation>Opération&#xa0;: %1</translation>
    </message>
    <message>
        <source>Try Again!</source>
        <translation>Essaie encore&#xa0;!</translation>
    </message>
    <message>
        <source>Ooops</source>
        <translation>Oups</translation>
    </message>
    <message>
        <source>Please Re-Enter!</source>
        <translation>Réécris ta réponse, s’il te plaît&#xa0;!</translation>
    </message>
    <message>
        <source>Eeek</source>
        <translation>Ouh là&#xa0;!</translation>
    </message>
    <message>
        <source>Type the number, then press Go! (%1 of %2)</source>
        <translation>Tape le nombre, puis Go ! (%1 sur %2)</translation>
    </message>
    <message>
        <source>That&apos;s today&apos;s practice. Well done!</source>
        <translation>C’est tout pour aujourd’hui. Bravo !</translation>
    </message>
    <message>
        <source>Well Done</source>
        <translation>Bravo</translation>
    </message>
    <message>
        <source>Go On</source>
        <translation>Continuer</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>practising</source>
        <translation>s’entraîne</translation>
    </message>
    <message>
        <source>score of %1</source>
        <translation>score de %1</translation>
    </message>
</context>
<context>
    <name>ChildChooser</name>
    <message>
        <source>Who is practising?</source>
        <translation>Qui s’entraîne ?</translation>
    </message>
</context>
<context>
    <name>ChildrenPage</name>
    <message>
        <source>Children - Chalkpad Pictures</source>
        <translation>Enfants - Images Chalkpad</translation>
    </message>
    <message>
        <source>Chalkpad keeps every answer of each child apart. With two or more children, the board asks who is practising before it opens. Nothing leaves this computer.</source>
        <translation>Chalkpad garde à part les réponses de chaque enfant. Avec deux enfants ou plus, le tableau demande qui s’entraîne avant de s’ouvrir. Rien ne quitte cet ordinateur.</translation>
    </message>
    <message>
        <source>&amp;Add Child...</source>
        <translation>&amp;Ajouter un enfant…</translation>
    </message>
    <message>
        <source>The new child&apos;s name:</source>
        <translation>Nom du nouvel enfant :</translation>
    </message>
    <message>
        <source>Re&amp;name...</source>
        <translation>Re&amp;nommer…</translation>
    </message>
    <message>
        <source>The child&apos;s new name:</source>
        <translation>Nouveau nom de l’enfant :</translation>
    </message>
    <message>
        <source>Re&amp;move Child...</source>
        <translation>Reti&amp;rer l’enfant…</translation>
    </message>
    <message>
        <source>&amp;Export Answers...</source>
        <translation>&amp;Exporter les réponses…</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Fichiers CSV (*.csv)</translation>
    </message>
    <message>
        <source>&amp;Delete Answers...</source>
        <translation>&amp;Supprimer les réponses…</translation>
    </message>
    <message>
        <source>The learning record %1 could not be changed: %2</source>
        <translation>Le journal d’apprentissage %1 n’a pas pu être modifié : %2</translation>
    </message>
    <message>
        <source>There is a child called %1 already.</source>
        <translation>Il y a déjà un enfant nommé %1.</translation>
    </message>
    <message>
        <source>A child needs a name.</source>
        <translation>Un enfant a besoin d’un nom.</translation>
    </message>
    <message>
        <source>Remove %1, with every answer %1 gave and their options? This cannot be undone.</source>
        <translation>Retirer %1, avec toutes les réponses de %1 et ses options ? C’est définitif.</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>%1 n’a pas pu être écrit : %2</translation>
    </message>
    <message>
        <source>Delete every answer %1 gave? This cannot be undone.</source>
        <translation>Supprimer toutes les réponses de %1 ? C’est définitif.</translation>
    </message>
    <message>
        <source>A name may have at most %1 characters.</source>
        <translation>Un nom peut avoir au plus %1 caractères.</translation>
    </message>
    <message>
        <source>A name is one line, without control characters.</source>
        <translation>Un nom tient sur une ligne, sans caractères de contrôle.</translation>
    </message>
    <message>
        <source>&amp;Save Everything about This Child...</source>
        <translation>&amp;Sauvegarder tout sur cet enfant…</translation>
    </message>
    <message>
        <source>A folder for everything about %1</source>
        <translation>Un dossier pour tout ce qui concerne %1</translation>
    </message>
    <message>
        <source>Children</source>
        <translation>Enfants</translation>
    </message>
    <message>
        <source>Working on the record...</source>
        <translation>Modification du carnet d’apprentissage…</translation>
    </message>
</context>
<context>
    <name>ClassPage</name>
    <message>
        <source>A subtraction is in the cell of the addition it undoes: 7 − 3 where 3 + 4 is.</source>
        <translation>Une soustraction est dans la case de l’addition qu’elle défait : 7 − 3 là où est 3 + 4.</translation>
    </message>
    <message>
        <source>A division is in the cell of the multiplication it undoes: 56 ÷ 8 where 8 × 7 is.</source>
        <translation>Une division est dans la case de la multiplication qu’elle défait : 56 ÷ 8 là où est 8 × 7.</translation>
    </message>
    <message>
        <source>%1: never asked</source>
        <translation>%1 : jamais demandé</translation>
    </message>
    <message>
        <source>&amp;Group:</source>
        <translation>&amp;Groupe :</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>Act&amp;ualiser</translation>
    </message>
    <message>
        <source>&amp;Export CSV...</source>
        <translation>E&amp;xporter en CSV…</translation>
    </message>
    <message>
        <source>Export the Class as CSV</source>
        <translation>Exporter la classe en CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Fichiers CSV (*.csv)</translation>
    </message>
    <message>
        <source>Pupil</source>
        <translation>Élève</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Groupes</translation>
    </message>
    <message>
        <source>never asked</source>
        <translation>jamais demandé</translation>
    </message>
    <message>
        <source>known by none</source>
        <translation>su par aucun</translation>
    </message>
    <message>
        <source>by all</source>
        <translation>par tous</translation>
    </message>
    <message>
        <source>&amp;Class Grid</source>
        <translation>Grille de la &amp;classe</translation>
    </message>
    <message>
        <source>P&amp;upil&apos;s Report</source>
        <translation>&amp;Bilan de l’élève</translation>
    </message>
    <message>
        <source>The class could not be read: %1</source>
        <translation>La classe n’a pas pu être lue : %1</translation>
    </message>
    <message>
        <source>Whole class</source>
        <translation>Toute la classe</translation>
    </message>
    <message>
        <source>This group has no pupils.</source>
        <translation>Ce groupe n’a pas d’élèves.</translation>
    </message>
    <message>
        <source>The class has no pupils yet. A pupil joins it with their first answer on the board.</source>
        <translation>La classe n’a pas encore d’élèves. Un élève la rejoint avec sa première réponse au tableau.</translation>
    </message>
    <message>
        <source>No pupil chosen has answered a problem yet. The class grids appear here after the first practice on the board.</source>
        <translation>Aucun élève choisi n’a encore répondu à un calcul. Les grilles de la classe apparaissent ici après le premier entraînement au tableau.</translation>
    </message>
    <message>
        <source>The pupils chosen have not answered any problem yet.</source>
        <translation>Les élèves choisis n’ont encore répondu à aucun calcul.</translation>
    </message>
    <message>
        <source>The answers of the class could not be read: %1</source>
        <translation>Les réponses de la classe n’ont pas pu être lues : %1</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>%1 n’a pas pu être écrit : %2</translation>
    </message>
    <message>
        <source>Class - Chalkpad Pictures</source>
        <translation>Classe - Images de Chalkpad</translation>
    </message>
    <message>
        <source>Choose a pupil in the list to see their report.</source>
        <translation>Choisissez un élève dans la liste pour voir son bilan.</translation>
    </message>
    <message>
        <source>Reading the class...</source>
        <translation>Lecture de la classe…</translation>
    </message>
    <message>
        <source>The class could not be read.</source>
        <translation>La classe n’a pas pu être lue.</translation>
    </message>
    <message>
        <source>%1: known by %2 of %3 who practised it</source>
        <translation>%1 : su par %2 sur %3 qui l&apos;ont travaillé</translation>
    </message>
    <message>
        <source>Not known yet by: %1</source>
        <translation>Pas encore su par : %1</translation>
    </message>
    <message>
        <source>P&amp;upil&apos;s Report: %1</source>
        <translation>&amp;Bilan : %1</translation>
    </message>
    <message>
        <source>Edit Gr&amp;oup...</source>
        <translation>Modifier le gr&amp;oupe...</translation>
    </message>
    <message>
        <source>Makes a group of pupils, or changes or removes the group chosen</source>
        <translation>Crée un groupe d&apos;élèves, ou modifie ou supprime le groupe choisi</translation>
    </message>
    <message>
        <source>Pupi&amp;ls (Enter or a double click shows a pupil&apos;s report; a column&apos;s heading sorts by it):</source>
        <translation>Élè&amp;ves (Entrée ou un double clic montre le bilan d&apos;un élève ; l&apos;en-tête d&apos;une colonne trie selon elle) :</translation>
    </message>
    <message>
        <source>Last practised</source>
        <translation>Dernier exercice</translation>
    </message>
    <message>
        <source>Answers this week</source>
        <translation>Réponses cette semaine</translation>
    </message>
    <message>
        <source>Right at the first try</source>
        <translation>Juste du premier coup</translation>
    </message>
    <message>
        <source>Facts known</source>
        <translation>Faits sus</translation>
    </message>
    <message>
        <source>To work on</source>
        <translation>À travailler</translation>
    </message>
    <message>
        <source>Swatch: never asked</source>
        <translation>Échantillon : jamais demandé</translation>
    </message>
    <message>
        <source>Swatch: known by %1 % of those who practised it</source>
        <translation>Échantillon : su par %1 % de ceux qui l&apos;ont travaillé</translation>
    </message>
    <message>
        <source>Each cell says how many of the chosen pupils who practised the fact know it: right in at least two of its last three answers.</source>
        <translation>Chaque case dit combien des élèves choisis qui ont travaillé le fait le savent : juste dans au moins deux de ses trois dernières réponses.</translation>
    </message>
    <message>
        <source>&amp;Pupils</source>
        <translation>É&amp;lèves</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>never</source>
        <translation>jamais</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Groupe</translation>
    </message>
    <message>
        <source>Group &amp;name:</source>
        <translation>&amp;Nom du groupe :</translation>
    </message>
    <message>
        <source>&amp;Pupils in it:</source>
        <translation>É&amp;lèves du groupe :</translation>
    </message>
    <message>
        <source>A new name makes a new group. A group without pupils is removed.</source>
        <translation>Un nouveau nom crée un nouveau groupe. Un groupe sans élève est supprimé.</translation>
    </message>
    <message>
        <source>Only the class&apos;s teacher may change its groups: %1</source>
        <translation>Seul l&apos;enseignant de la classe peut modifier ses groupes : %1</translation>
    </message>
    <message>
        <source>The group %1 could not be changed: %2</source>
        <translation>Le groupe %1 n&apos;a pas pu être modifié : %2</translation>
    </message>
    <message>
        <source>%1 has not answered any problem yet, so there is nothing to report.</source>
        <translation>%1 n&apos;a encore répondu à aucun calcul : il n&apos;y a rien à montrer.</translation>
    </message>
    <message>
        <source>Point at a fact, or move to it with the arrow keys, to see who knows it.</source>
        <translation>Pointez un fait, ou allez-y avec les flèches, pour voir qui le sait.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Show this help and exit.</source>
        <translation>Afficher cette aide et quitter.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Afficher la version et quitter.</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos;.</source>
        <translation>Essayez «&#xa0;%1 --help&#xa0;».</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;.</source>
        <translation>argument inattendu «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Arithmetic drill on a chalkboard: every right answer uncovers a piece of a hidden picture.</source>
        <translation>Exercices de calcul au tableau noir&#xa0;: chaque bonne réponse découvre un morceau d’une image cachée.</translation>
    </message>
    <message>
        <source>Shows the board PERCENT big for this run only (%1).</source>
        <translation>Affiche le tableau à POURCENT de sa taille, pour ce lancement seulement (%1).</translation>
    </message>
    <message>
        <source>PERCENT</source>
        <translation>POURCENT</translation>
    </message>
    <message>
        <source>--zoom takes one of %1</source>
        <translation>--zoom accepte l’une de ces valeurs&#xa0;: %1</translation>
    </message>
    <message>
        <source>The parents&apos; window of Chalkpad: puts the family&apos;s own pictures and texts into the
child&apos;s reward.</source>
        <translation>La fenêtre des parents de Chalkpad&#xa0;: elle met les images et les textes de la famille dans
la récompense de l’enfant.</translation>
    </message>
    <message>
        <source>Starts the board for the child called NAME, without asking who is practising.</source>
        <translation>Ouvre le tableau pour l’enfant nommé NAME, sans demander qui s’entraîne.</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>no child is called &apos;%1&apos;</source>
        <translation>aucun enfant ne s’appelle « %1 »</translation>
    </message>
    <message>
        <source>no child is called %1.</source>
        <translation>aucun enfant ne s’appelle %1.</translation>
    </message>
    <message>
        <source>Write the children&apos;s progress report into FILE as a PDF, without a window.</source>
        <translation>Écrire le bilan des progrès des enfants dans FICHIER en PDF, sans fenêtre.</translation>
    </message>
    <message>
        <source>Only this child&apos;s report (with --pdf).</source>
        <translation>Seulement le bilan de cet enfant (avec --pdf).</translation>
    </message>
    <message>
        <source>no school server is set up for the class.</source>
        <translation>aucun serveur d&apos;école n&apos;est configuré pour la classe.</translation>
    </message>
    <message>
        <source>the class has no group %1.</source>
        <translation>la classe n&apos;a pas de groupe %1.</translation>
    </message>
    <message>
        <source>no pupil chosen has answered a problem yet.</source>
        <translation>aucun élève choisi n&apos;a encore répondu à un calcul.</translation>
    </message>
    <message>
        <source>As the class&apos;s teacher, a page for each pupil of this group on the school&apos;s server (with --pdf).</source>
        <translation>En tant qu&apos;enseignant de la classe, une page par élève de ce groupe sur le serveur de l&apos;école (avec --pdf).</translation>
    </message>
    <message>
        <source>As the class&apos;s teacher, a page for each pupil of the class on the school&apos;s server (with --pdf).</source>
        <translation>En tant qu&apos;enseignant de la classe, une page par élève de la classe sur le serveur de l&apos;école (avec --pdf).</translation>
    </message>
    <message>
        <source>--%1 goes with --pdf.</source>
        <translation>--%1 va avec --pdf.</translation>
    </message>
    <message>
        <source>--child, --group and --class go one at a time.</source>
        <translation>--child, --group et --class s&apos;emploient un seul à la fois.</translation>
    </message>
</context>
<context>
    <name>CompletionDialog</name>
    <message>
        <source>You Did It ! </source>
        <translation>Tu as réussi&#xa0;!</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Rejouer</translation>
    </message>
    <message>
        <source>Go To Picture</source>
        <translation>Voir l’image</translation>
    </message>
    <message>
        <source>Exit Program</source>
        <translation>Quitter</translation>
    </message>
</context>
<context>
    <name>GoalLight</name>
    <message>
        <source>Today&apos;s practice</source>
        <translation>L’entraînement du jour</translation>
    </message>
    <message>
        <source>%1 of %2 minutes</source>
        <translation>%1 minutes sur %2</translation>
    </message>
</context>
<context>
    <name>LearningRecord</name>
    <message>
        <source>Child</source>
        <translation>Enfant</translation>
    </message>
</context>
<context>
    <name>MediaTool</name>
    <message>
        <source>Writes the sample pictures, texts and sounds of Chalkpad that are missing from FOLDER
(by default the media folder, %1). Existing files are left alone.
With --picture N FILE, puts FILE into the media folder as picture N instead
(0 to 9, or 100 to 109), upright and at most %2 x %3, as a 24-bit BMP.</source>
        <translation>Écrit les images, textes et sons d’exemple de Chalkpad qui manquent dans DOSSIER
(par défaut le dossier des médias, %1). Les fichiers présents ne sont pas touchés.
Avec --picture N FICHIER, met plutôt FICHIER dans le dossier des médias comme image N
(0 à 9, ou 100 à 109), à l’endroit et d’au plus %2 × %3, en BMP 24 bits.</translation>
    </message>
    <message>
        <source>Put the picture FILE into the media folder as picture N.</source>
        <translation>Mettre l’image FICHIER dans le dossier des médias comme image N.</translation>
    </message>
    <message>
        <source>With --picture: TEXTFILE becomes its text.</source>
        <translation>Avec --picture&#xa0;: FICHIER_TEXTE devient son texte.</translation>
    </message>
    <message>
        <source>TEXTFILE</source>
        <translation>FICHIER_TEXTE</translation>
    </message>
    <message>
        <source>FOLDER</source>
        <translation>DOSSIER</translation>
    </message>
    <message>
        <source>The folder to fill.</source>
        <translation>Le dossier à remplir.</translation>
    </message>
    <message>
        <source>[FOLDER | FILE]</source>
        <translation>[DOSSIER | FICHIER]</translation>
    </message>
    <message>
        <source>--picture N takes one picture FILE.</source>
        <translation>--picture N prend un seul fichier image.</translation>
    </message>
    <message>
        <source>--text goes with --picture.</source>
        <translation>--text va avec --picture.</translation>
    </message>
    <message>
        <source>one folder at most, not %1.</source>
        <translation>un dossier au plus, pas %1.</translation>
    </message>
    <message>
        <source>no picture &apos;%1&apos;: give 0 to 9 or 100 to 109</source>
        <translation>pas d’image «&#xa0;%1&#xa0;»&#xa0;: donnez 0 à 9 ou 100 à 109</translation>
    </message>
    <message>
        <source>nothing to do: every file is already in %1</source>
        <translation>rien à faire&#xa0;: tous les fichiers sont déjà dans %1</translation>
    </message>
</context>
<context>
    <name>ParentPicturesWindow</name>
    <message>
        <source>own picture</source>
        <translation>image personnelle</translation>
    </message>
    <message>
        <source>cannot be shown</source>
        <translation>ne peut pas être affichée</translation>
    </message>
    <message>
        <source>sample</source>
        <translation>exemple</translation>
    </message>
    <message>
        <source>no picture</source>
        <translation>aucune image</translation>
    </message>
    <message>
        <source>Pictures (%1);;All files (*)</source>
        <translation>Images (%1);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>The child uncovers these ten pictures, one piece for each right answer. Choose one to change it, or drop a picture file on it. A running Chalkpad shows a changed picture when it comes to it.</source>
        <translation>L’enfant découvre ces dix images, un morceau à chaque bonne réponse. Choisissez-en une pour la changer, ou déposez-y un fichier image. Si Chalkpad est ouvert, il montrera l’image modifiée quand viendra son tour.</translation>
    </message>
    <message>
        <source>&amp;Replace Picture...</source>
        <translation>&amp;Remplacer l’image…</translation>
    </message>
    <message>
        <source>Use &amp;Sample</source>
        <translation>Utiliser l’&amp;exemple</translation>
    </message>
    <message>
        <source>&amp;Open Folder</source>
        <translation>&amp;Ouvrir le dossier</translation>
    </message>
    <message>
        <source>&amp;Text shown with the picture:</source>
        <translation>&amp;Texte affiché avec l’image&#xa0;:</translation>
    </message>
    <message>
        <source>Sa&amp;ve Text</source>
        <translation>Enre&amp;gistrer le texte</translation>
    </message>
    <message>
        <source>Picture %1 (%2): %3</source>
        <translation>Image %1 (%2)&#xa0;: %3</translation>
    </message>
    <message>
        <source>Chalkpad cannot show this picture: %1.</source>
        <translation>Chalkpad ne peut pas afficher cette image&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Could not open the folder %1 in a file manager.</source>
        <translation>Impossible d’ouvrir le dossier %1 dans un gestionnaire de fichiers.</translation>
    </message>
    <message>
        <source>Choose a picture for picture %1</source>
        <translation>Choisir un fichier pour l’image %1</translation>
    </message>
    <message>
        <source>Close the window again to leave without saving the text.</source>
        <translation>Fermez à nouveau la fenêtre pour quitter sans enregistrer le texte.</translation>
    </message>
    <message>
        <source>Chalkpad Pictures</source>
        <translation>Chalkpad – Images</translation>
    </message>
    <message>
        <source>&amp;Practice...</source>
        <translation>&amp;Pratique…</translation>
    </message>
    <message>
        <source>&amp;Children...</source>
        <translation>En&amp;fants…</translation>
    </message>
    <message>
        <source>Pro&amp;gress...</source>
        <translation>Progrè&amp;s…</translation>
    </message>
    <message>
        <source>C&amp;lass...</source>
        <translation>&amp;Classe…</translation>
    </message>
    <message>
        <source>&amp;Undo Changes</source>
        <translation>&amp;Annuler les modifications</translation>
    </message>
    <message>
        <source>Shows the saved text again</source>
        <translation>Affiche de nouveau le texte enregistré</translation>
    </message>
    <message>
        <source>The text of picture %1 has changed. Save it before showing picture %2?</source>
        <translation>Le texte de l&apos;image %1 a changé. L&apos;enregistrer avant d&apos;afficher l&apos;image %2 ?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Keep Editing</source>
        <translation>Continuer la saisie</translation>
    </message>
    <message>
        <source>The text of picture %1 has changed. Save it before closing?</source>
        <translation>Le texte de l&apos;image %1 a changé. L&apos;enregistrer avant de fermer ?</translation>
    </message>
</context>
<context>
    <name>PictureCheck</name>
    <message>
        <source>the picture data is cut short (%1 of %2 bytes)</source>
        <translation>les données de l’image sont incomplètes (%1 octets sur %2)</translation>
    </message>
    <message>
        <source>the picture data is cut short (the JPEG ends before its last marker)</source>
        <translation>les données de l’image sont incomplètes (le JPEG s’arrête avant son dernier marqueur)</translation>
    </message>
    <message>
        <source>the picture data is cut short (the GIF ends inside its first picture)</source>
        <translation>les données de l’image sont incomplètes (le GIF s’arrête au milieu de sa première image)</translation>
    </message>
</context>
<context>
    <name>PictureReplace</name>
    <message>
        <source>the file does not exist</source>
        <translation>le fichier n’existe pas</translation>
    </message>
    <message>
        <source>it is a folder, not a picture</source>
        <translation>c’est un dossier, pas une image</translation>
    </message>
    <message>
        <source>the file is too large to be a picture</source>
        <translation>le fichier est trop gros pour être une image</translation>
    </message>
    <message>
        <source>it is not a picture Chalkpad can read</source>
        <translation>ce n’est pas une image que Chalkpad sait lire</translation>
    </message>
    <message>
        <source>the picture is too large (%1 x %2 pixels)</source>
        <translation>l’image est trop grande (%1 × %2 pixels)</translation>
    </message>
    <message>
        <source>it is not a picture Chalkpad can read (%1)</source>
        <translation>ce n’est pas une image que Chalkpad sait lire (%1)</translation>
    </message>
    <message>
        <source>there is not enough memory for the picture</source>
        <translation>il n’y a pas assez de mémoire pour l’image</translation>
    </message>
    <message>
        <source>Could not write %1: the folder %2 cannot be made.</source>
        <translation>Impossible d’écrire %1&#xa0;: le dossier %2 ne peut pas être créé.</translation>
    </message>
    <message>
        <source>Could not write %1: %2. The old file is kept as it was.</source>
        <translation>Impossible d’écrire %1&#xa0;: %2. L’ancien fichier est conservé tel quel.</translation>
    </message>
    <message>
        <source>There is no picture %1; the pictures are %2 to %3.</source>
        <translation>Il n’y a pas d’image %1&#xa0;; les images vont de %2 à %3.</translation>
    </message>
    <message>
        <source>Could not use %1: %2. Nothing was changed.</source>
        <translation>Impossible d’utiliser %1&#xa0;: %2. Rien n’a été modifié.</translation>
    </message>
    <message>
        <source>Could not make a bitmap of %1. Nothing was changed.</source>
        <translation>Impossible de convertir %1 en bitmap. Rien n’a été modifié.</translation>
    </message>
    <message>
        <source>There is no sample for %1.</source>
        <translation>Il n’y a pas d’exemple pour %1.</translation>
    </message>
    <message>
        <source>Could not remove %1: %2.</source>
        <translation>Impossible de supprimer %1&#xa0;: %2.</translation>
    </message>
    <message>
        <source>it is not an ordinary file</source>
        <translation>ce n’est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>it is larger than %1 KiB, far more than a picture&apos;s text</source>
        <translation>il dépasse %1 Kio, bien plus que le texte d’une image</translation>
    </message>
    <message>
        <source>it is not a text</source>
        <translation>ce n’est pas un texte</translation>
    </message>
    <message>
        <source>%1 is in the way</source>
        <translation>%1 gêne</translation>
    </message>
</context>
<context>
    <name>PictureReward</name>
    <message>
        <source>Problem With Bitmap: %1</source>
        <translation>Problème avec l’image&#xa0;: %1</translation>
    </message>
</context>
<context>
    <name>PictureWindow</name>
    <message>
        <source>&amp;Restart</source>
        <translation>&amp;Recommencer</translation>
    </message>
    <message>
        <source>See Text</source>
        <translation>Voir le texte</translation>
    </message>
    <message>
        <source>Hide Text</source>
        <translation>Cacher le texte</translation>
    </message>
    <message>
        <source>Could not open %1</source>
        <translation>Impossible d’ouvrir %1</translation>
    </message>
    <message>
        <source>Sorry Charlie...</source>
        <translation>Oh, désolé…</translation>
    </message>
</context>
<context>
    <name>PracticePage</name>
    <message>
        <source>Add</source>
        <translation>Addition</translation>
    </message>
    <message>
        <source>Subtract</source>
        <translation>Soustraction</translation>
    </message>
    <message>
        <source>Multiply</source>
        <translation>Multiplication</translation>
    </message>
    <message>
        <source>Divide</source>
        <translation>Division</translation>
    </message>
    <message>
        <source>Problems</source>
        <translation>Problèmes</translation>
    </message>
    <message>
        <source>&amp;At random</source>
        <translation>&amp;Au hasard</translation>
    </message>
    <message>
        <source>&amp;Numbers:</source>
        <translation>&amp;Nombres&#xa0;:</translation>
    </message>
    <message>
        <source>0 to %1</source>
        <translation>de 0 à %1</translation>
    </message>
    <message>
        <source>Tables</source>
        <translation>Tables</translation>
    </message>
    <message>
        <source>The practice could not be stored in %1.</source>
        <translation>La pratique n’a pas pu être enregistrée dans %1.</translation>
    </message>
    <message>
        <source>Practice</source>
        <translation>Pratique</translation>
    </message>
    <message>
        <source>&amp;Child:</source>
        <translation>&amp;Enfant&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Learn</source>
        <translation>A&amp;pprendre</translation>
    </message>
    <message>
        <source>Any problem of the chosen numbers and tables can come, as on the board&apos;s own menus.</source>
        <translation>N’importe quel problème des nombres et tables choisis peut venir, comme avec les menus du tableau.</translation>
    </message>
    <message>
        <source>Each fact is asked once first. Facts the child does not know yet are taught a few at a time among facts the child knows; a missed fact comes back soon, and known facts now and then.</source>
        <translation>Chaque fait est d’abord posé une fois. Ceux que l’enfant ne sait pas encore sont appris quelques-uns à la fois parmi ceux qu’il sait&#xa0;; un fait manqué revient bientôt, les faits sus de temps en temps.</translation>
    </message>
    <message>
        <source>New &amp;facts at a time:</source>
        <translation>Nouveaux &amp;faits à la fois&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Quick answer within:</source>
        <translation>Réponse &amp;rapide en&#xa0;:</translation>
    </message>
    <message>
        <source>No timing</source>
        <translation>Sans chronométrage</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 secondes</translation>
    </message>
    <message>
        <source>&amp;Daily goal:</source>
        <translation>Objectif du &amp;jour&#xa0;:</translation>
    </message>
    <message>
        <source>No daily goal</source>
        <translation>Pas d’objectif quotidien</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 minutes</translation>
    </message>
    <message>
        <source>With Learn, how many facts the child is learning at the same time. Fewer is easier; three suit most children.</source>
        <translation>Avec Apprendre, le nombre de faits que l’enfant apprend en même temps. Moins, c’est plus facile&#xa0;; trois conviennent à la plupart des enfants.</translation>
    </message>
    <message>
        <source>A fact counts as known when it is answered right within this time. Once a month the board asks the child to type five numbers and adds the child&apos;s extra typing time. With no timing, speed never holds a fact back.</source>
        <translation>Un fait compte comme su quand la bonne réponse vient dans ce délai. Une fois par mois, le tableau fait taper cinq nombres à l’enfant et ajoute son temps de frappe en plus. Sans chronométrage, la vitesse ne retient jamais un fait.</translation>
    </message>
    <message>
        <source>After this much practice in a day (pauses over a minute not counted), the board tells the child that today&apos;s practice is done; the child may go on.</source>
        <translation>Après autant de pratique dans une journée (les pauses de plus d’une minute ne comptent pas), le tableau dit à l’enfant que la pratique du jour est faite&#xa0;; l’enfant peut continuer.</translation>
    </message>
    <message>
        <source>Problems come only from the ticked tables of each operation the board offers. A number above a column ticks or unticks that table in every operation.</source>
        <translation>Les calculs viennent seulement des tables cochées de chaque opération que propose le tableau. Un nombre au-dessus d&apos;une colonne coche ou décoche cette table dans chaque opération.</translation>
    </message>
    <message>
        <source>Table %1 in every operation</source>
        <translation>Table de %1 dans chaque opération</translation>
    </message>
    <message>
        <source>Ticks the table %1 in every operation, or unticks it when it is ticked everywhere</source>
        <translation>Coche la table de %1 dans chaque opération, ou la décoche si elle est cochée partout</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A table&apos;s check box for a screen reader: &quot;Multiply: 7&quot;.</extracomment>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Toutes</translation>
    </message>
    <message>
        <source>%1: every table</source>
        <translation>%1 : toutes les tables</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucune</translation>
    </message>
    <message>
        <source>%1: no table</source>
        <translation>%1 : aucune table</translation>
    </message>
    <message>
        <source>Tick at least one table of: %1.</source>
        <translation>Cochez au moins une table pour : %1.</translation>
    </message>
    <message>
        <source>Saves the practice; the board takes it at its next start</source>
        <translation>Enregistre l&apos;exercice ; le tableau le prend à son prochain démarrage</translation>
    </message>
</context>
<context>
    <name>ProgressPage</name>
    <message>
        <source>Addition</source>
        <translation>Addition</translation>
    </message>
    <message>
        <source>Subtraction (in the grid of the addition it undoes)</source>
        <translation>Soustraction (dans la grille de l’addition qu’elle défait)</translation>
    </message>
    <message>
        <source>Multiplication</source>
        <translation>Multiplication</translation>
    </message>
    <message>
        <source>Division (in the grid of the multiplication it undoes)</source>
        <translation>Division (dans la grille de la multiplication qu’elle défait)</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>No practice on this day.</source>
        <translation>Pas d’exercice ce jour-là.</translation>
    </message>
    <message>
        <source>answers: %1, right: %2 %, median time: %3</source>
        <translation>réponses : %1, justes : %2 %, temps médian : %3</translation>
    </message>
    <message>
        <source>Answers per week and known facts</source>
        <translation>Réponses par semaine et faits connus</translation>
    </message>
    <message>
        <source>Answers per week</source>
        <translation>Réponses par semaine</translation>
    </message>
    <message>
        <source>%1: never asked</source>
        <translation>%1 : jamais demandé</translation>
    </message>
    <message>
        <source> (answered %1)</source>
        <translation> (réponses : %1)</translation>
    </message>
    <message>
        <source>; median time of the right answers %1</source>
        <translation> ; temps médian des bonnes réponses %1</translation>
    </message>
    <message>
        <source>never asked</source>
        <translation>jamais demandé</translation>
    </message>
    <message>
        <source>missed recently</source>
        <translation>manqué récemment</translation>
    </message>
    <message>
        <source>learning</source>
        <translation>en cours</translation>
    </message>
    <message>
        <source>known</source>
        <translation>connu</translation>
    </message>
    <message>
        <source>known and quick</source>
        <translation>connu et rapide</translation>
    </message>
    <message>
        <source>Progress - Chalkpad Pictures</source>
        <translation>Progrès - Images de Chalkpad</translation>
    </message>
    <message>
        <source>C&amp;hild:</source>
        <translation>&amp;Enfant :</translation>
    </message>
    <message>
        <source>3 seconds</source>
        <translation>3 secondes</translation>
    </message>
    <message>
        <source>6 seconds (young children)</source>
        <translation>6 secondes (jeunes enfants)</translation>
    </message>
    <message>
        <source>&amp;Quick answer within:</source>
        <translation>Réponse &amp;rapide en&#xa0;:</translation>
    </message>
    <message>
        <source>Save as P&amp;DF...</source>
        <translation>Enregistrer en P&amp;DF…</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Fichiers PDF (*.pdf)</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Imprimer…</translation>
    </message>
    <message>
        <source>Point at a fact to see its answers.</source>
        <translation>Pointez un fait pour voir ses réponses.</translation>
    </message>
    <message>
        <source>The days practised are in bold on a blue ground.</source>
        <translation>Les jours d’exercice sont en gras sur fond bleu.</translation>
    </message>
    <message>
        <source>&amp;Facts</source>
        <translation>&amp;Faits</translation>
    </message>
    <message>
        <source>Da&amp;ys</source>
        <translation>&amp;Jours</translation>
    </message>
    <message>
        <source>&amp;Over Time</source>
        <translation>&amp;Au fil du temps</translation>
    </message>
    <message>
        <source>The learning record %1 could not be read: %2</source>
        <translation>Le carnet d’apprentissage %1 n’a pas pu être lu : %2</translation>
    </message>
    <message>
        <source>The learning record has no children yet.</source>
        <translation>Le carnet d’apprentissage n’a pas encore d’enfant.</translation>
    </message>
    <message>
        <source>%1&apos;s answers could not be read.</source>
        <translation>Les réponses de %1 n’ont pas pu être lues.</translation>
    </message>
    <message>
        <source>%1 has not answered any problem yet. The grids, the days and the curve appear here after the first practice on the board.</source>
        <translation>%1 n’a encore répondu à aucun problème. Les grilles, les jours et la courbe apparaîtront ici après le premier exercice au tableau.</translation>
    </message>
    <message>
        <source>The report could not be saved: %1</source>
        <translation>Le bilan n’a pas pu être enregistré : %1</translation>
    </message>
    <message>
        <source>Progress of %1</source>
        <translation>Progrès de %1</translation>
    </message>
    <message>
        <source>%1 has not answered any problem yet.</source>
        <translation>%1 n’a encore répondu à aucun problème.</translation>
    </message>
    <message>
        <source>From %1 to %2</source>
        <translation>Du %1 au %2</translation>
    </message>
    <message>
        <source>cannot start the report</source>
        <translation>impossible de commencer le bilan</translation>
    </message>
    <message>
        <source>cannot finish the report</source>
        <translation>impossible de terminer le bilan</translation>
    </message>
    <message>
        <source>Chalkpad progress report</source>
        <translation>Bilan des progrès Chalkpad</translation>
    </message>
    <message>
        <source>Facts learnt this week: %1. Days practised this week: %2 of %3.</source>
        <translation>Calculs appris cette semaine : %1. Jours d’entraînement cette semaine : %2 sur %3.</translation>
    </message>
    <message>
        <source>Whether learnt facts stay known shows a week after they are learnt.</source>
        <translation>On voit une semaine après si les calculs appris restent sus.</translation>
    </message>
    <message>
        <source>Still known a week after they were learnt: %1 of %2 facts.</source>
        <translation>Encore sus une semaine après : %1 calculs sur %2.</translation>
    </message>
    <message>
        <source>Quick: no time limit.</source>
        <translation>Rapide : sans limite de temps.</translation>
    </message>
    <message>
        <source>Quick: within %1, of which %2 typing.</source>
        <translation>Rapide : en %1, dont %2 pour taper.</translation>
    </message>
    <message>
        <source>Quick: within %1.</source>
        <translation>Rapide : en %1.</translation>
    </message>
    <message>
        <source>Each child&apos;s own time</source>
        <translation>Le temps propre à chaque enfant</translation>
    </message>
    <message>
        <source>any time</source>
        <translation>n’importe quel temps</translation>
    </message>
    <message>
        <source>not chosen for practice</source>
        <translation>non choisi pour l’entraînement</translation>
    </message>
    <message>
        <source>Known: right at the first try in at least two of the last three times it was shown (a retry after a wrong answer does not count); quick: those two within %1.</source>
        <translation>Connu : juste du premier coup au moins deux des trois dernières fois où il a été posé (un nouvel essai après une mauvaise réponse ne compte pas) ; rapide : ces deux-là en %1 au plus.</translation>
    </message>
    <message>
        <source>Rows: first number; columns: second number.</source>
        <translation>Lignes : premier nombre ; colonnes : second nombre.</translation>
    </message>
    <message>
        <source>%1: known of the chosen facts (%)</source>
        <translation>%1 : connus parmi les choisis (%)</translation>
    </message>
    <message>
        <source>Answers</source>
        <translation>Réponses</translation>
    </message>
    <message>
        <source>Known facts</source>
        <translation>Calculs connus</translation>
    </message>
    <message>
        <source>%1: %2; first tries: %3, right: %4, wrong: %5</source>
        <translation>%1 : %2 ; premiers essais : %3, justes : %4, faux : %5</translation>
    </message>
    <message numerus="yes">
        <source>; then %n more answer(s) after a wrong one</source>
        <translation>
            <numerusform>; puis %n réponse de plus après une fausse</numerusform>
            <numerusform>; puis %n réponses de plus après une fausse</numerusform>
        </translation>
    </message>
    <message>
        <source>second number →</source>
        <translation>second nombre →</translation>
    </message>
    <message>
        <source>first number ↓</source>
        <translation>premier nombre ↓</translation>
    </message>
    <message>
        <source>the quick answer time</source>
        <translation>le temps d’une réponse rapide</translation>
    </message>
    <message>
        <source>The last weeks</source>
        <translation>Les dernières semaines</translation>
    </message>
    <message>
        <source>Week from</source>
        <translation>Semaine du</translation>
    </message>
    <message>
        <source>Days practised</source>
        <translation>Jours d’entraînement</translation>
    </message>
    <message>
        <source>Facts known at the week&apos;s end</source>
        <translation>Calculs connus en fin de semaine</translation>
    </message>
    <message>
        <source>%1 – Chalkpad report – %2.pdf</source>
        <translation>%1 – Rapport Chalkpad – %2.pdf</translation>
    </message>
    <message>
        <source>Swatch: %1</source>
        <translation>Échantillon : %1</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>Mois précédent</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Mois suivant</translation>
    </message>
    <message>
        <source>Facts known and answers per week</source>
        <translation>Faits sus et réponses par semaine</translation>
    </message>
    <message>
        <source>The same weeks are in the table beside the chart.</source>
        <translation>Les mêmes semaines sont dans le tableau à côté du graphique.</translation>
    </message>
    <message>
        <source>Weeks</source>
        <translation>Semaines</translation>
    </message>
    <message>
        <source>Facts known</source>
        <translation>Faits sus</translation>
    </message>
    <message>
        <source>Reading the record...</source>
        <translation>Lecture du carnet d’apprentissage…</translation>
    </message>
    <message>
        <source>reading...</source>
        <translation>lecture…</translation>
    </message>
</context>
<context>
    <name>ProgressSummaryText</name>
    <message>
        <source>Addition</source>
        <translation>Addition</translation>
    </message>
    <message>
        <source>Subtraction</source>
        <translation>Soustraction</translation>
    </message>
    <message>
        <source>Multiplication</source>
        <translation>Multiplication</translation>
    </message>
    <message>
        <source>Division</source>
        <translation>Division</translation>
    </message>
    <message>
        <source>No answers yet.</source>
        <translation>Pas encore de réponses.</translation>
    </message>
    <message numerus="yes">
        <source>%1 %2 of %n</source>
        <comment>an operation&apos;s known facts of those chosen</comment>
        <translation>
            <numerusform>%1 %2 sur %n</numerusform>
            <numerusform>%1 %2 sur %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Facts known of those chosen for practice: %1</source>
        <translation>Calculs connus parmi ceux choisis pour l’entraînement : %1</translation>
    </message>
    <message>
        <source>Work on: %1</source>
        <translation>À travailler : %1</translation>
    </message>
    <message numerus="yes">
        <source>This week: practice on %n day(s), %1</source>
        <translation>
            <numerusform>Cette semaine : entraînement %n jour, %1</numerusform>
            <numerusform>Cette semaine : entraînement %n jours, %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n minute</numerusform>
            <numerusform>%n minutes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecordsTool</name>
    <message>
        <source>there are %1 children (%2): name one with --child</source>
        <translation>il y a %1 enfants (%2) : nommez-en un avec --child</translation>
    </message>
    <message>
        <source>no child is called &apos;%1&apos; (there are: %2)</source>
        <translation>aucun enfant ne s’appelle « %1 » (il y a : %2)</translation>
    </message>
    <message>
        <source>cannot write to standard output</source>
        <translation>impossible d’écrire sur la sortie standard</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>impossible d’écrire %1 : %2</translation>
    </message>
    <message>
        <source>Chalkpad&apos;s learning record: every answer each child gave. Without options, lists the children.</source>
        <translation>Le journal d’apprentissage de Chalkpad : chaque réponse de chaque enfant. Sans option, liste les enfants.</translation>
    </message>
    <message>
        <source>Adds a child called NAME.</source>
        <translation>Ajoute un enfant nommé NAME.</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>Writes a child&apos;s answers to FILE as CSV (- for standard output).</source>
        <translation>Écrit les réponses d’un enfant dans FILE en CSV (- pour la sortie standard).</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>The child whose answers --csv writes (needed with several children).</source>
        <translation>L’enfant dont --csv écrit les réponses (nécessaire avec plusieurs enfants).</translation>
    </message>
    <message>
        <source>--child goes with --csv</source>
        <translation>--child va avec --csv</translation>
    </message>
    <message>
        <source>--add-child and --csv are two runs</source>
        <translation>--add-child et --csv sont deux appels</translation>
    </message>
    <message>
        <source>--csv needs a file name</source>
        <translation>--csv demande un nom de fichier</translation>
    </message>
    <message>
        <source>Sets up the school&apos;s server named in the system-wide settings ([Records] Server=): its tables and who may read what. Run once by the administrator, as an account that owns the database.</source>
        <translation>Prépare le serveur de l&apos;école indiqué dans les réglages du système ([Records] Server=) : ses tables et qui peut lire quoi. À lancer une fois par l&apos;administrateur, avec un compte propriétaire de la base.</translation>
    </message>
    <message>
        <source>--setup-server goes alone</source>
        <translation>--setup-server s&apos;emploie seul</translation>
    </message>
    <message>
        <source>no server is named: [Records] Server= in %1</source>
        <translation>aucun serveur indiqué : [Records] Server= dans %1</translation>
    </message>
    <message>
        <source>With --pupils, puts those pupils in group GROUP (and no others); with --class-csv, writes the answers of its pupils only. A teacher&apos;s work: on the school&apos;s server when one is named, else on this account&apos;s record.</source>
        <translation>Avec --pupils, met ces élèves dans le groupe GROUP (et aucun autre) ; avec --class-csv, écrit seulement les réponses de ses élèves. Travail de l’enseignant : sur le serveur de l’école s’il y en a un, sinon dans le journal d’apprentissage de ce compte.</translation>
    </message>
    <message>
        <source>GROUP</source>
        <translation>GROUP</translation>
    </message>
    <message>
        <source>The pupils of the --group, by login name, separated by commas; &quot;&quot; removes the group.</source>
        <translation>Les élèves du --group, par nom de connexion, séparés par des virgules ; &quot;&quot; supprime le groupe.</translation>
    </message>
    <message>
        <source>NAMES</source>
        <translation>NAMES</translation>
    </message>
    <message>
        <source>Lists the groups and their pupils.</source>
        <translation>Liste les groupes et leurs élèves.</translation>
    </message>
    <message>
        <source>Writes the answers of the class (or of a --group) to FILE as CSV, oldest first (- for standard output).</source>
        <translation>Écrit les réponses de la classe (ou d’un --group) dans FILE en CSV, les plus anciennes d’abord (- pour la sortie standard).</translation>
    </message>
    <message>
        <source>the class&apos;s options and a child&apos;s are two runs</source>
        <translation>les options de la classe et celles d’un enfant font deux lancements</translation>
    </message>
    <message>
        <source>--pupils goes with --group</source>
        <translation>--pupils va avec --group</translation>
    </message>
    <message>
        <source>--group needs a name</source>
        <translation>--group demande un nom</translation>
    </message>
    <message>
        <source>--group goes with either --pupils or --class-csv</source>
        <translation>--group va avec --pupils ou avec --class-csv</translation>
    </message>
    <message>
        <source>--groups goes alone</source>
        <translation>--groups s’emploie seul</translation>
    </message>
    <message>
        <source>--class-csv needs a file name</source>
        <translation>--class-csv demande un nom de fichier</translation>
    </message>
    <message>
        <source>%1: %2 answers in %3</source>
        <translation>%1 : %2 réponses dans %3</translation>
    </message>
    <message>
        <source>no child is called &apos;%1&apos;</source>
        <translation>aucun enfant ne s’appelle « %1 »</translation>
    </message>
    <message>
        <source>--erase-child asks first; add --yes where nobody can answer</source>
        <translation>--erase-child demande d&apos;abord ; ajoutez --yes là où personne ne peut répondre</translation>
    </message>
    <message>
        <source>Erase %1 and everything kept about them? This cannot be undone. [y/N]</source>
        <translation>Effacer %1 et tout ce qui est gardé à son sujet ? C&apos;est irréversible. [y/N]</translation>
    </message>
    <message>
        <source>no retention period is set: [Records] KeepDays= in %1</source>
        <translation>aucune durée de conservation n&apos;est fixée : [Records] KeepDays= dans %1</translation>
    </message>
    <message>
        <source>%1: answers kept from %2 on; %3 older answers and %4 sessions deleted, the summaries of %5 children rebuilt</source>
        <translation>%1 : réponses gardées à partir du %2 ; %3 réponses plus anciennes et %4 séances supprimées, les résumés de %5 enfants reconstruits</translation>
    </message>
    <message>
        <source>Makes the pupils, teachers and groups of the school&apos;s OneRoster CSV roster at PATH (a folder or a zip): on the school&apos;s server, run by its administrator; else children and groups in this account&apos;s record.</source>
        <translation>Crée les élèves, les enseignants et les groupes de la liste OneRoster CSV de l&apos;école située à PATH (un dossier ou un zip) : sur le serveur de l&apos;école, lancé par son administrateur ; sinon des enfants et des groupes dans le registre de ce compte.</translation>
    </message>
    <message>
        <source>PATH</source>
        <translation>PATH</translation>
    </message>
    <message>
        <source>With --roster: reports the same, changes nothing.</source>
        <translation>Avec --roster : rapporte la même chose, ne change rien.</translation>
    </message>
    <message>
        <source>Writes everything kept about the child NAME into the folder DIR: CSV files and child.json.</source>
        <translation>Écrit tout ce qui est gardé sur l&apos;enfant NAME dans le dossier DIR : des fichiers CSV et child.json.</translation>
    </message>
    <message>
        <source>Erases the child NAME everywhere: this account&apos;s record and their options, and the school&apos;s server when one is named. Asks first.</source>
        <translation>Efface l&apos;enfant NAME partout : le registre de ce compte et ses options, et le serveur de l&apos;école s&apos;il y en a un. Demande d&apos;abord.</translation>
    </message>
    <message>
        <source>With --erase-child: does not ask.</source>
        <translation>Avec --erase-child : ne demande pas.</translation>
    </message>
    <message>
        <source>Deletes the answers older than [Records] KeepDays= of the system-wide settings, from the school&apos;s server when one is named.</source>
        <translation>Supprime les réponses plus anciennes que [Records] KeepDays= des réglages du système, sur le serveur de l&apos;école s&apos;il y en a un.</translation>
    </message>
    <message>
        <source>DIR</source>
        <translation>DIR</translation>
    </message>
    <message>
        <source>The folder --export-child writes into.</source>
        <translation>Le dossier où --export-child écrit.</translation>
    </message>
    <message>
        <source>--export-child takes a NAME and a DIR</source>
        <translation>--export-child prend un NAME et un DIR</translation>
    </message>
    <message>
        <source>--dry-run goes with --roster</source>
        <translation>--dry-run va avec --roster</translation>
    </message>
    <message>
        <source>--yes goes with --erase-child</source>
        <translation>--yes va avec --erase-child</translation>
    </message>
    <message>
        <source>--roster, --export-child, --erase-child and --purge go alone</source>
        <translation>--roster, --export-child, --erase-child et --purge vont seuls</translation>
    </message>
</context>
<context>
    <name>SlotButton</name>
    <message>
        <source>(no text)</source>
        <translation>(pas de texte)</translation>
    </message>
</context>
<context>
    <name>Speech</name>
    <message>
        <source>To hear the problems, install speech-dispatcher, espeak-ng and qt6-speech-speechd-plugin.</source>
        <translation>Pour entendre les calculs, installez speech-dispatcher, espeak-ng et qt6-speech-speechd-plugin.</translation>
    </message>
</context>
<context>
    <name>SpokenWords</name>
    <message>
        <source>en</source>
        <comment>language code of the number words</comment>
        <extracomment>The language whose rules say the numbers aloud: en, de, fr or es.</extracomment>
        <translation>fr</translation>
    </message>
    <message>
        <source>%1 plus %2</source>
        <translation>%1 plus %2</translation>
    </message>
    <message>
        <source>%1 minus %2</source>
        <translation>%1 moins %2</translation>
    </message>
    <message>
        <source>%1 times %2</source>
        <translation>%1 fois %2</translation>
    </message>
    <message>
        <source>%1 divided by %2</source>
        <translation>%1 divisé par %2</translation>
    </message>
</context>
</TS>
