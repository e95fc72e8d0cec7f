<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutWindow</name>
    <message>
        <source>About Chalkpad</source>
        <translation>Über Chalkpad</translation>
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
        <translation>Chalkpad ist ein Lernprogramm für das Rechnen in der Grundschule.
Es schreibt Plus-, Minus-, Mal- und Geteiltaufgaben an eine Tafel
und prüft jede Antwort.
Ältere Kinder können auch mit negativen Zahlen üben
(Rechnen &gt; Negative Zahlen).
Jede richtige Antwort deckt ein weiteres Stück eines versteckten
Bildes auf, bis das ganze Bild zu sehen ist.

Erzählen Sie uns, wie Chalkpad Ihnen und Ihren Kindern gefällt:
was Sie mögen, was Ihnen Rätsel aufgibt
und was Sie sich noch wünschen.</translation>
    </message>
    <message>
        <source>Free software under the GNU General Public License, version 3 or later.</source>
        <translation>Freie Software unter der GNU General Public License, Version 3 oder neuer.</translation>
    </message>
</context>
<context>
    <name>BoardKeypad</name>
    <message>
        <source>Go!</source>
        <translation>Los!</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Entf</translation>
    </message>
</context>
<context>
    <name>BoardMenus</name>
    <message>
        <source>&amp;Program</source>
        <translation>&amp;Programm</translation>
    </message>
    <message>
        <source>&amp;Restart</source>
        <translation>&amp;Neu starten</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über Chalkpad</translation>
    </message>
    <message>
        <source>&amp;Math</source>
        <translation>&amp;Rechnen</translation>
    </message>
    <message>
        <source>Negatives</source>
        <translation>Negative Zahlen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Plusaufgaben</translation>
    </message>
    <message>
        <source>Subtract</source>
        <translation>Minusaufgaben</translation>
    </message>
    <message>
        <source>Multiply</source>
        <translation>Malaufgaben</translation>
    </message>
    <message>
        <source>Divide</source>
        <translation>Geteiltaufgaben</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>Bitmap</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Pieces</source>
        <translation>Teile</translation>
    </message>
    <message>
        <source>%1  (%2 X %2)</source>
        <translation>%1  (%2 × %2)</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>Töne</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Punktestand</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>Bigger</source>
        <translation>Größer</translation>
    </message>
    <message>
        <source>Smaller</source>
        <translation>Kleiner</translation>
    </message>
    <message>
        <source>Normal Size</source>
        <translation>Normale Größe</translation>
    </message>
    <message>
        <source>Read Aloud</source>
        <translation>Vorlesen</translation>
    </message>
    <message>
        <source>Say It Again</source>
        <translation>Noch einmal sagen</translation>
    </message>
    <message>
        <source>High Contrast</source>
        <translation>Hoher Kontrast</translation>
    </message>
</context>
<context>
    <name>BoardWindow</name>
    <message>
        <source>Correct= %1, Retries= %2</source>
        <translation>Richtig= %1, Wiederholungen= %2</translation>
    </message>
    <message>
        <source>top number</source>
        <translation>obere Zahl</translation>
    </message>
    <message>
        <source>bottom number</source>
        <translation>untere Zahl</translation>
    </message>
    <message>
        <source>answer</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>operation sign</source>
        <translation>Rechenzeichen</translation>
    </message>
    <message>
        <source>Keeping Score</source>
        <translation>Punktestand</translation>
    </message>
    <message>
        <source>score</source>
        <translation>Punktestand</translation>
    </message>
    <message>
        <source>My Math Board</source>
        <translation>Meine Rechentafel</translation>
    </message>
    <message>
        <source>Chalkboard</source>
        <translation>Tafel</translation>
    </message>
    <message>
        <source>plus</source>
        <translation>plus</translation>
    </message>
    <message>
        <source>minus</source>
        <translation>minus</translation>
    </message>
    <message>
        <source>times</source>
        <translation>mal</translation>
    </message>
    <message>
        <source>divided by</source>
        <translation>geteilt durch</translation>
    </message>
    <message>
        <source>Operation: %1</source>
        <translation>Rechenart: %1</translation>
    </message>
    <message>
        <source>Try Again!</source>
        <translation>Versuch es noch mal!</translation>
    </message>
    <message>
        <source>Ooops</source>
        <translation>Hoppla</translation>
    </message>
    <message>
        <source>Please Re-Enter!</source>
        <translation>Bitte noch mal eingeben!</translation>
    </message>
    <message>
        <source>Eeek</source>
        <translation>Huch</translation>
    </message>
    <message>
        <source>Type the number, then press Go! (%1 of %2)</source>
        <translation>Tippe die Zahl ein, dann Go! (%1 von %2)</translation>
    </message>
    <message>
        <source>That&apos;s today&apos;s practice. Well done!</source>
        <translation>Das war die Übung für heute. Gut gemacht!</translation>
    </message>
    <message>
        <source>Well Done</source>
        <translation>Gut gemacht</translation>
    </message>
    <message>
        <source>Go On</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Aufhören</translation>
    </message>
    <message>
        <source>practising</source>
        <translation>übt</translation>
    </message>
    <message>
        <source>score of %1</source>
        <translation>Punkte von %1</translation>
    </message>
</context>
<context>
    <name>ChildChooser</name>
    <message>
        <source>Who is practising?</source>
        <translation>Wer übt?</translation>
    </message>
</context>
<context>
    <name>ChildrenPage</name>
    <message>
        <source>Children - Chalkpad Pictures</source>
        <translation>Kinder - Chalkpad-Bilder</translation>
    </message>
    <message>
        <source>Chalkpad keeps every answer of each child apart. With two or more children, the board asks who is practising before it opens. Nothing leaves this computer.</source>
        <translation>Chalkpad hält die Antworten jedes Kindes getrennt. Bei zwei oder mehr Kindern fragt die Tafel vor dem Öffnen, wer übt. Nichts verlässt diesen Computer.</translation>
    </message>
    <message>
        <source>&amp;Add Child...</source>
        <translation>Kind &amp;hinzufügen …</translation>
    </message>
    <message>
        <source>The new child&apos;s name:</source>
        <translation>Name des neuen Kindes:</translation>
    </message>
    <message>
        <source>Re&amp;name...</source>
        <translation>&amp;Umbenennen …</translation>
    </message>
    <message>
        <source>The child&apos;s new name:</source>
        <translation>Neuer Name des Kindes:</translation>
    </message>
    <message>
        <source>Re&amp;move Child...</source>
        <translation>Kind &amp;entfernen …</translation>
    </message>
    <message>
        <source>&amp;Export Answers...</source>
        <translation>Antworten e&amp;xportieren …</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>&amp;Delete Answers...</source>
        <translation>Antworten &amp;löschen …</translation>
    </message>
    <message>
        <source>The learning record %1 could not be changed: %2</source>
        <translation>Das Lernprotokoll %1 konnte nicht geändert werden: %2</translation>
    </message>
    <message>
        <source>There is a child called %1 already.</source>
        <translation>Es gibt schon ein Kind namens %1.</translation>
    </message>
    <message>
        <source>A child needs a name.</source>
        <translation>Ein Kind braucht einen Namen.</translation>
    </message>
    <message>
        <source>Remove %1, with every answer %1 gave and their options? This cannot be undone.</source>
        <translation>%1 mit allen Antworten von %1 und den Einstellungen entfernen? Das lässt sich nicht rückgängig machen.</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Delete every answer %1 gave? This cannot be undone.</source>
        <translation>Alle Antworten von %1 löschen? Das lässt sich nicht rückgängig machen.</translation>
    </message>
    <message>
        <source>A name may have at most %1 characters.</source>
        <translation>Ein Name darf höchstens %1 Zeichen haben.</translation>
    </message>
    <message>
        <source>A name is one line, without control characters.</source>
        <translation>Ein Name ist eine Zeile, ohne Steuerzeichen.</translation>
    </message>
    <message>
        <source>&amp;Save Everything about This Child...</source>
        <translation>Alles über dieses Kind &amp;speichern …</translation>
    </message>
    <message>
        <source>A folder for everything about %1</source>
        <translation>Ein Ordner für alles über %1</translation>
    </message>
    <message>
        <source>Children</source>
        <translation>Kinder</translation>
    </message>
    <message>
        <source>Working on the record...</source>
        <translation>Das Lernprotokoll wird bearbeitet …</translation>
    </message>
</context>
<context>
    <name>ClassPage</name>
    <message>
        <source>A subtraction is in the cell of the addition it undoes: 7 − 3 where 3 + 4 is.</source>
        <translation>Eine Minusaufgabe steht im Feld der Plusaufgabe, die sie umkehrt: 7 − 3 bei 3 + 4.</translation>
    </message>
    <message>
        <source>A division is in the cell of the multiplication it undoes: 56 ÷ 8 where 8 × 7 is.</source>
        <translation>Eine Geteiltaufgabe steht im Feld der Malaufgabe, die sie umkehrt: 56 ÷ 8 bei 8 × 7.</translation>
    </message>
    <message>
        <source>%1: never asked</source>
        <translation>%1: nie gefragt</translation>
    </message>
    <message>
        <source>&amp;Group:</source>
        <translation>&amp;Gruppe:</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>Aktualisie&amp;ren</translation>
    </message>
    <message>
        <source>&amp;Export CSV...</source>
        <translation>CSV e&amp;xportieren …</translation>
    </message>
    <message>
        <source>Export the Class as CSV</source>
        <translation>Klasse als CSV exportieren</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>Pupil</source>
        <translation>Schüler</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Gruppen</translation>
    </message>
    <message>
        <source>never asked</source>
        <translation>nie gefragt</translation>
    </message>
    <message>
        <source>known by none</source>
        <translation>von niemandem gekonnt</translation>
    </message>
    <message>
        <source>by all</source>
        <translation>von allen</translation>
    </message>
    <message>
        <source>&amp;Class Grid</source>
        <translation>K&amp;lassenraster</translation>
    </message>
    <message>
        <source>P&amp;upil&apos;s Report</source>
        <translation>Bericht des Sc&amp;hülers</translation>
    </message>
    <message>
        <source>The class could not be read: %1</source>
        <translation>Die Klasse konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Whole class</source>
        <translation>Ganze Klasse</translation>
    </message>
    <message>
        <source>This group has no pupils.</source>
        <translation>Diese Gruppe hat keine Schüler.</translation>
    </message>
    <message>
        <source>The class has no pupils yet. A pupil joins it with their first answer on the board.</source>
        <translation>Die Klasse hat noch keine Schüler. Ein Schüler kommt mit seiner ersten Antwort an der Tafel dazu.</translation>
    </message>
    <message>
        <source>No pupil chosen has answered a problem yet. The class grids appear here after the first practice on the board.</source>
        <translation>Noch kein gewählter Schüler hat eine Aufgabe beantwortet. Die Klassenraster erscheinen hier nach dem ersten Üben an der Tafel.</translation>
    </message>
    <message>
        <source>The pupils chosen have not answered any problem yet.</source>
        <translation>Die gewählten Schüler haben noch keine Aufgabe beantwortet.</translation>
    </message>
    <message>
        <source>The answers of the class could not be read: %1</source>
        <translation>Die Antworten der Klasse konnten nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Class - Chalkpad Pictures</source>
        <translation>Klasse - Chalkpad-Bilder</translation>
    </message>
    <message>
        <source>Choose a pupil in the list to see their report.</source>
        <translation>Wähle einen Schüler in der Liste, um seinen Bericht zu sehen.</translation>
    </message>
    <message>
        <source>Reading the class...</source>
        <translation>Die Klasse wird gelesen …</translation>
    </message>
    <message>
        <source>The class could not be read.</source>
        <translation>Die Klasse konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>%1: known by %2 of %3 who practised it</source>
        <translation>%1: gewusst von %2 der %3, die es geübt haben</translation>
    </message>
    <message>
        <source>Not known yet by: %1</source>
        <translation>Noch nicht gewusst von: %1</translation>
    </message>
    <message>
        <source>P&amp;upil&apos;s Report: %1</source>
        <translation>Bericht des Sc&amp;hülers: %1</translation>
    </message>
    <message>
        <source>Edit Gr&amp;oup...</source>
        <translation>&amp;Gruppe bearbeiten...</translation>
    </message>
    <message>
        <source>Makes a group of pupils, or changes or removes the group chosen</source>
        <translation>Legt eine Gruppe von Schülern an oder ändert bzw. entfernt die gewählte Gruppe</translation>
    </message>
    <message>
        <source>Pupi&amp;ls (Enter or a double click shows a pupil&apos;s report; a column&apos;s heading sorts by it):</source>
        <translation>Schüle&amp;r (Eingabetaste oder Doppelklick zeigt den Bericht eines Schülers; die Überschrift einer Spalte sortiert nach ihr):</translation>
    </message>
    <message>
        <source>Last practised</source>
        <translation>Zuletzt geübt</translation>
    </message>
    <message>
        <source>Answers this week</source>
        <translation>Antworten diese Woche</translation>
    </message>
    <message>
        <source>Right at the first try</source>
        <translation>Beim ersten Versuch richtig</translation>
    </message>
    <message>
        <source>Facts known</source>
        <translation>Gewusste Aufgaben</translation>
    </message>
    <message>
        <source>To work on</source>
        <translation>Zu üben</translation>
    </message>
    <message>
        <source>Swatch: never asked</source>
        <translation>Farbfeld: nie gefragt</translation>
    </message>
    <message>
        <source>Swatch: known by %1 % of those who practised it</source>
        <translation>Farbfeld: gewusst von %1 % derer, die es geübt haben</translation>
    </message>
    <message>
        <source>Each cell says how many of the chosen pupils who practised the fact know it: right in at least two of its last three answers.</source>
        <translation>Jedes Feld sagt, wie viele der gewählten Schüler, die die Aufgabe geübt haben, sie wissen: richtig in mindestens zwei ihrer letzten drei Antworten.</translation>
    </message>
    <message>
        <source>&amp;Pupils</source>
        <translation>&amp;Schüler</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>never</source>
        <translation>nie</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Group &amp;name:</source>
        <translation>&amp;Name der Gruppe:</translation>
    </message>
    <message>
        <source>&amp;Pupils in it:</source>
        <translation>&amp;Schüler darin:</translation>
    </message>
    <message>
        <source>A new name makes a new group. A group without pupils is removed.</source>
        <translation>Ein neuer Name legt eine neue Gruppe an. Eine Gruppe ohne Schüler wird entfernt.</translation>
    </message>
    <message>
        <source>Only the class&apos;s teacher may change its groups: %1</source>
        <translation>Nur die Lehrkraft der Klasse darf ihre Gruppen ändern: %1</translation>
    </message>
    <message>
        <source>The group %1 could not be changed: %2</source>
        <translation>Die Gruppe %1 konnte nicht geändert werden: %2</translation>
    </message>
    <message>
        <source>%1 has not answered any problem yet, so there is nothing to report.</source>
        <translation>%1 hat noch keine Aufgabe beantwortet, es gibt also nichts zu berichten.</translation>
    </message>
    <message>
        <source>Point at a fact, or move to it with the arrow keys, to see who knows it.</source>
        <translation>Zeigen Sie auf eine Aufgabe oder gehen Sie mit den Pfeiltasten hin, um zu sehen, wer sie weiß.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Show this help and exit.</source>
        <translation>Diese Hilfe anzeigen und beenden.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Die Version anzeigen und beenden.</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos;.</source>
        <translation>Siehe &apos;%1 --help&apos;.</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;.</source>
        <translation>Unerwartetes Argument &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Arithmetic drill on a chalkboard: every right answer uncovers a piece of a hidden picture.</source>
        <translation>Rechentraining an der Tafel: Jede richtige Antwort deckt ein Stück eines versteckten Bildes auf.</translation>
    </message>
    <message>
        <source>Shows the board PERCENT big for this run only (%1).</source>
        <translation>Zeigt die Tafel nur bei diesem Start in der Größe PROZENT an (%1).</translation>
    </message>
    <message>
        <source>PERCENT</source>
        <translation>PROZENT</translation>
    </message>
    <message>
        <source>--zoom takes one of %1</source>
        <translation>--zoom erwartet einen dieser Werte: %1</translation>
    </message>
    <message>
        <source>The parents&apos; window of Chalkpad: puts the family&apos;s own pictures and texts into the
child&apos;s reward.</source>
        <translation>Das Elternfenster von Chalkpad: bringt eigene Bilder und Texte der Familie in die
Belohnung für das Kind.</translation>
    </message>
    <message>
        <source>Starts the board for the child called NAME, without asking who is practising.</source>
        <translation>Öffnet die Tafel für das Kind namens NAME, ohne zu fragen, wer übt.</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>no child is called &apos;%1&apos;</source>
        <translation>kein Kind heißt „%1“</translation>
    </message>
    <message>
        <source>no child is called %1.</source>
        <translation>kein Kind heißt %1.</translation>
    </message>
    <message>
        <source>Write the children&apos;s progress report into FILE as a PDF, without a window.</source>
        <translation>Den Fortschrittsbericht der Kinder ohne Fenster als PDF in DATEI schreiben.</translation>
    </message>
    <message>
        <source>Only this child&apos;s report (with --pdf).</source>
        <translation>Nur den Bericht dieses Kindes (mit --pdf).</translation>
    </message>
    <message>
        <source>no school server is set up for the class.</source>
        <translation>für die Klasse ist kein Schulserver eingerichtet.</translation>
    </message>
    <message>
        <source>the class has no group %1.</source>
        <translation>die Klasse hat keine Gruppe %1.</translation>
    </message>
    <message>
        <source>no pupil chosen has answered a problem yet.</source>
        <translation>kein gewählter Schüler hat bisher eine Aufgabe beantwortet.</translation>
    </message>
    <message>
        <source>As the class&apos;s teacher, a page for each pupil of this group on the school&apos;s server (with --pdf).</source>
        <translation>Als Lehrkraft der Klasse eine Seite für jeden Schüler dieser Gruppe auf dem Schulserver (mit --pdf).</translation>
    </message>
    <message>
        <source>As the class&apos;s teacher, a page for each pupil of the class on the school&apos;s server (with --pdf).</source>
        <translation>Als Lehrkraft der Klasse eine Seite für jeden Schüler der Klasse auf dem Schulserver (mit --pdf).</translation>
    </message>
    <message>
        <source>--%1 goes with --pdf.</source>
        <translation>--%1 geht nur mit --pdf.</translation>
    </message>
    <message>
        <source>--child, --group and --class go one at a time.</source>
        <translation>--child, --group und --class gehen nur einzeln.</translation>
    </message>
</context>
<context>
    <name>CompletionDialog</name>
    <message>
        <source>You Did It ! </source>
        <translation>Geschafft!</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Neu starten</translation>
    </message>
    <message>
        <source>Go To Picture</source>
        <translation>Zum Bild</translation>
    </message>
    <message>
        <source>Exit Program</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>GoalLight</name>
    <message>
        <source>Today&apos;s practice</source>
        <translation>Heutige Übung</translation>
    </message>
    <message>
        <source>%1 of %2 minutes</source>
        <translation>%1 von %2 Minuten</translation>
    </message>
</context>
<context>
    <name>LearningRecord</name>
    <message>
        <source>Child</source>
        <translation>Kind</translation>
    </message>
</context>
<context>
    <name>MediaTool</name>
    <message>
        <source>Writes the sample pictures, texts and sounds of Chalkpad that are missing from FOLDER
(by default the media folder, %1). Existing files are left alone.
With --picture N FILE, puts FILE into the media folder as picture N instead
(0 to 9, or 100 to 109), upright and at most %2 x %3, as a 24-bit BMP.</source>
        <translation>Schreibt die Beispielbilder, -texte und -töne von Chalkpad, die in ORDNER fehlen
(ohne Angabe der Medienordner, %1). Vorhandene Dateien bleiben, wie sie sind.
Mit --picture N DATEI wird stattdessen DATEI als Bild N in den Medienordner gelegt
(0 bis 9 oder 100 bis 109), aufrecht und höchstens %2 × %3 groß, als 24-Bit-BMP.</translation>
    </message>
    <message>
        <source>Put the picture FILE into the media folder as picture N.</source>
        <translation>Das Bild DATEI als Bild N in den Medienordner legen.</translation>
    </message>
    <message>
        <source>With --picture: TEXTFILE becomes its text.</source>
        <translation>Mit --picture: TEXTDATEI wird sein Text.</translation>
    </message>
    <message>
        <source>TEXTFILE</source>
        <translation>TEXTDATEI</translation>
    </message>
    <message>
        <source>FOLDER</source>
        <translation>ORDNER</translation>
    </message>
    <message>
        <source>The folder to fill.</source>
        <translation>Der Ordner, der gefüllt wird.</translation>
    </message>
    <message>
        <source>[FOLDER | FILE]</source>
        <translation>[ORDNER | DATEI]</translation>
    </message>
    <message>
        <source>--picture N takes one picture FILE.</source>
        <translation>--picture N braucht genau eine Bilddatei.</translation>
    </message>
    <message>
        <source>--text goes with --picture.</source>
        <translation>--text geht nur zusammen mit --picture.</translation>
    </message>
    <message>
        <source>one folder at most, not %1.</source>
        <translation>höchstens ein Ordner, nicht %1.</translation>
    </message>
    <message>
        <source>no picture &apos;%1&apos;: give 0 to 9 or 100 to 109</source>
        <translation>kein Bild „%1“: 0 bis 9 oder 100 bis 109 angeben</translation>
    </message>
    <message>
        <source>nothing to do: every file is already in %1</source>
        <translation>nichts zu tun: alle Dateien sind schon in %1</translation>
    </message>
</context>
<context>
    <name>ParentPicturesWindow</name>
    <message>
        <source>own picture</source>
        <translation>eigenes Bild</translation>
    </message>
    <message>
        <source>cannot be shown</source>
        <translation>nicht darstellbar</translation>
    </message>
    <message>
        <source>sample</source>
        <translation>Beispiel</translation>
    </message>
    <message>
        <source>no picture</source>
        <translation>kein Bild</translation>
    </message>
    <message>
        <source>Pictures (%1);;All files (*)</source>
        <translation>Bilder (%1);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The child uncovers these ten pictures, one piece for each right answer. Choose one to change it, or drop a picture file on it. A running Chalkpad shows a changed picture when it comes to it.</source>
        <translation>Das Kind deckt diese zehn Bilder auf, für jede richtige Antwort ein Stück. Wählen Sie ein Bild aus, um es zu ändern, oder ziehen Sie eine Bilddatei darauf. Ein laufendes Chalkpad zeigt ein geändertes Bild, sobald es an der Reihe ist.</translation>
    </message>
    <message>
        <source>&amp;Replace Picture...</source>
        <translation>Bild &amp;ersetzen …</translation>
    </message>
    <message>
        <source>Use &amp;Sample</source>
        <translation>&amp;Beispiel verwenden</translation>
    </message>
    <message>
        <source>&amp;Open Folder</source>
        <translation>&amp;Ordner öffnen</translation>
    </message>
    <message>
        <source>&amp;Text shown with the picture:</source>
        <translation>&amp;Text zum Bild:</translation>
    </message>
    <message>
        <source>Sa&amp;ve Text</source>
        <translation>Text &amp;speichern</translation>
    </message>
    <message>
        <source>Picture %1 (%2): %3</source>
        <translation>Bild %1 (%2): %3</translation>
    </message>
    <message>
        <source>Chalkpad cannot show this picture: %1.</source>
        <translation>Chalkpad kann dieses Bild nicht anzeigen: %1.</translation>
    </message>
    <message>
        <source>Could not open the folder %1 in a file manager.</source>
        <translation>Der Ordner %1 konnte nicht in einem Dateimanager geöffnet werden.</translation>
    </message>
    <message>
        <source>Choose a picture for picture %1</source>
        <translation>Bilddatei für Bild %1 auswählen</translation>
    </message>
    <message>
        <source>Close the window again to leave without saving the text.</source>
        <translation>Schließen Sie das Fenster noch einmal, um es ohne Speichern des Textes zu verlassen.</translation>
    </message>
    <message>
        <source>Chalkpad Pictures</source>
        <translation>Chalkpad – Bilder</translation>
    </message>
    <message>
        <source>&amp;Practice...</source>
        <translation>&amp;Üben …</translation>
    </message>
    <message>
        <source>&amp;Children...</source>
        <translation>&amp;Kinder …</translation>
    </message>
    <message>
        <source>Pro&amp;gress...</source>
        <translation>&amp;Fortschritt …</translation>
    </message>
    <message>
        <source>C&amp;lass...</source>
        <translation>K&amp;lasse …</translation>
    </message>
    <message>
        <source>&amp;Undo Changes</source>
        <translation>Änderungen &amp;rückgängig</translation>
    </message>
    <message>
        <source>Shows the saved text again</source>
        <translation>Zeigt wieder den gespeicherten Text</translation>
    </message>
    <message>
        <source>The text of picture %1 has changed. Save it before showing picture %2?</source>
        <translation>Der Text von Bild %1 wurde geändert. Vor dem Anzeigen von Bild %2 speichern?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Keep Editing</source>
        <translation>Weiter bearbeiten</translation>
    </message>
    <message>
        <source>The text of picture %1 has changed. Save it before closing?</source>
        <translation>Der Text von Bild %1 wurde geändert. Vor dem Schließen speichern?</translation>
    </message>
</context>
<context>
    <name>PictureCheck</name>
    <message>
        <source>the picture data is cut short (%1 of %2 bytes)</source>
        <translation>Die Bilddaten sind unvollständig (%1 von %2 Bytes)</translation>
    </message>
    <message>
        <source>the picture data is cut short (the JPEG ends before its last marker)</source>
        <translation>Die Bilddaten sind unvollständig (das JPEG endet vor seiner letzten Markierung)</translation>
    </message>
    <message>
        <source>the picture data is cut short (the GIF ends inside its first picture)</source>
        <translation>Die Bilddaten sind unvollständig (das GIF endet mitten im ersten Bild)</translation>
    </message>
</context>
<context>
    <name>PictureReplace</name>
    <message>
        <source>the file does not exist</source>
        <translation>Die Datei existiert nicht</translation>
    </message>
    <message>
        <source>it is a folder, not a picture</source>
        <translation>Das ist ein Ordner, kein Bild</translation>
    </message>
    <message>
        <source>the file is too large to be a picture</source>
        <translation>Die Datei ist zu groß für ein Bild</translation>
    </message>
    <message>
        <source>it is not a picture Chalkpad can read</source>
        <translation>Das ist kein Bild, das Chalkpad lesen kann</translation>
    </message>
    <message>
        <source>the picture is too large (%1 x %2 pixels)</source>
        <translation>Das Bild ist zu groß (%1 × %2 Pixel)</translation>
    </message>
    <message>
        <source>it is not a picture Chalkpad can read (%1)</source>
        <translation>Das ist kein Bild, das Chalkpad lesen kann (%1)</translation>
    </message>
    <message>
        <source>there is not enough memory for the picture</source>
        <translation>Für das Bild reicht der Speicher nicht</translation>
    </message>
    <message>
        <source>Could not write %1: the folder %2 cannot be made.</source>
        <translation>%1 konnte nicht geschrieben werden: Der Ordner %2 lässt sich nicht anlegen.</translation>
    </message>
    <message>
        <source>Could not write %1: %2. The old file is kept as it was.</source>
        <translation>%1 konnte nicht geschrieben werden: %2. Die alte Datei bleibt unverändert.</translation>
    </message>
    <message>
        <source>There is no picture %1; the pictures are %2 to %3.</source>
        <translation>Ein Bild %1 gibt es nicht; die Bilder sind von %2 bis %3 nummeriert.</translation>
    </message>
    <message>
        <source>Could not use %1: %2. Nothing was changed.</source>
        <translation>%1 konnte nicht verwendet werden: %2. Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>Could not make a bitmap of %1. Nothing was changed.</source>
        <translation>Aus %1 konnte keine Bitmap erstellt werden. Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>There is no sample for %1.</source>
        <translation>Für %1 gibt es kein Beispiel.</translation>
    </message>
    <message>
        <source>Could not remove %1: %2.</source>
        <translation>%1 konnte nicht entfernt werden: %2.</translation>
    </message>
    <message>
        <source>it is not an ordinary file</source>
        <translation>Es ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>it is larger than %1 KiB, far more than a picture&apos;s text</source>
        <translation>Es ist größer als %1 KiB, weit mehr als ein Text zu einem Bild</translation>
    </message>
    <message>
        <source>it is not a text</source>
        <translation>Es ist kein Text</translation>
    </message>
    <message>
        <source>%1 is in the way</source>
        <translation>%1 ist im Weg</translation>
    </message>
</context>
<context>
    <name>PictureReward</name>
    <message>
        <source>Problem With Bitmap: %1</source>
        <translation>Problem mit dem Bild: %1</translation>
    </message>
</context>
<context>
    <name>PictureWindow</name>
    <message>
        <source>&amp;Restart</source>
        <translation>&amp;Neu starten</translation>
    </message>
    <message>
        <source>See Text</source>
        <translation>Text zeigen</translation>
    </message>
    <message>
        <source>Hide Text</source>
        <translation>Text verstecken</translation>
    </message>
    <message>
        <source>Could not open %1</source>
        <translation>%1 ließ sich nicht öffnen</translation>
    </message>
    <message>
        <source>Sorry Charlie...</source>
        <translation>Tut mir leid …</translation>
    </message>
</context>
<context>
    <name>PracticePage</name>
    <message>
        <source>Add</source>
        <translation>Plusaufgaben</translation>
    </message>
    <message>
        <source>Subtract</source>
        <translation>Minusaufgaben</translation>
    </message>
    <message>
        <source>Multiply</source>
        <translation>Malaufgaben</translation>
    </message>
    <message>
        <source>Divide</source>
        <translation>Geteiltaufgaben</translation>
    </message>
    <message>
        <source>Problems</source>
        <translation>Aufgaben</translation>
    </message>
    <message>
        <source>&amp;At random</source>
        <translation>&amp;Zufällig</translation>
    </message>
    <message>
        <source>&amp;Numbers:</source>
        <translation>Zahlen&amp;bereich:</translation>
    </message>
    <message>
        <source>0 to %1</source>
        <translation>0 bis %1</translation>
    </message>
    <message>
        <source>Tables</source>
        <translation>Einmaleins und Reihen</translation>
    </message>
    <message>
        <source>The practice could not be stored in %1.</source>
        <translation>Die Übungseinstellungen konnten nicht in %1 gespeichert werden.</translation>
    </message>
    <message>
        <source>Practice</source>
        <translation>Üben</translation>
    </message>
    <message>
        <source>&amp;Child:</source>
        <translation>&amp;Kind:</translation>
    </message>
    <message>
        <source>&amp;Learn</source>
        <translation>&amp;Lernen</translation>
    </message>
    <message>
        <source>Any problem of the chosen numbers and tables can come, as on the board&apos;s own menus.</source>
        <translation>Jede Aufgabe der gewählten Zahlen und Reihen kann kommen, wie in den Menüs der Tafel.</translation>
    </message>
    <message>
        <source>Each fact is asked once first. Facts the child does not know yet are taught a few at a time among facts the child knows; a missed fact comes back soon, and known facts now and then.</source>
        <translation>Jede Aufgabe kommt zuerst einmal. Was das Kind noch nicht kann, lernt es in kleinen Portionen zwischen Aufgaben, die es schon kann; eine falsch gelöste Aufgabe kommt bald wieder, gekonnte ab und zu.</translation>
    </message>
    <message>
        <source>New &amp;facts at a time:</source>
        <translation>Neue &amp;Aufgaben gleichzeitig:</translation>
    </message>
    <message>
        <source>&amp;Quick answer within:</source>
        <translation>&amp;Schnelle Antwort innerhalb von:</translation>
    </message>
    <message>
        <source>No timing</source>
        <translation>Keine Zeitmessung</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 Sekunden</translation>
    </message>
    <message>
        <source>&amp;Daily goal:</source>
        <translation>&amp;Tagesziel:</translation>
    </message>
    <message>
        <source>No daily goal</source>
        <translation>Kein Tagesziel</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 Minuten</translation>
    </message>
    <message>
        <source>With Learn, how many facts the child is learning at the same time. Fewer is easier; three suit most children.</source>
        <translation>Beim Lernen: wie viele Aufgaben das Kind gleichzeitig neu lernt. Weniger ist leichter; drei passen für die meisten Kinder.</translation>
    </message>
    <message>
        <source>A fact counts as known when it is answered right within this time. Once a month the board asks the child to type five numbers and adds the child&apos;s extra typing time. With no timing, speed never holds a fact back.</source>
        <translation>Eine Aufgabe gilt als gekonnt, wenn sie innerhalb dieser Zeit richtig gelöst wird. Einmal im Monat lässt die Tafel das Kind fünf Zahlen tippen und rechnet langsameres Tippen dazu. Ohne Zeitmessung hält die Geschwindigkeit keine Aufgabe auf.</translation>
    </message>
    <message>
        <source>After this much practice in a day (pauses over a minute not counted), the board tells the child that today&apos;s practice is done; the child may go on.</source>
        <translation>Nach so viel Übung an einem Tag (Pausen über einer Minute zählen nicht) sagt die Tafel dem Kind, dass die Übung für heute geschafft ist; das Kind darf weitermachen.</translation>
    </message>
    <message>
        <source>Problems come only from the ticked tables of each operation the board offers. A number above a column ticks or unticks that table in every operation.</source>
        <translation>Aufgaben kommen nur aus den angekreuzten Reihen jeder Rechenart, die die Tafel anbietet. Eine Zahl über einer Spalte kreuzt diese Reihe in jeder Rechenart an oder nimmt sie weg.</translation>
    </message>
    <message>
        <source>Table %1 in every operation</source>
        <translation>Reihe %1 in jeder Rechenart</translation>
    </message>
    <message>
        <source>Ticks the table %1 in every operation, or unticks it when it is ticked everywhere</source>
        <translation>Kreuzt die Reihe %1 in jeder Rechenart an, oder nimmt sie weg, wenn sie überall angekreuzt ist</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A table&apos;s check box for a screen reader: &quot;Multiply: 7&quot;.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>%1: every table</source>
        <translation>%1: alle Reihen</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>%1: no table</source>
        <translation>%1: keine Reihe</translation>
    </message>
    <message>
        <source>Tick at least one table of: %1.</source>
        <translation>Kreuzen Sie mindestens eine Reihe an bei: %1.</translation>
    </message>
    <message>
        <source>Saves the practice; the board takes it at its next start</source>
        <translation>Speichert die Übung; die Tafel übernimmt sie beim nächsten Start</translation>
    </message>
</context>
<context>
    <name>ProgressPage</name>
    <message>
        <source>Addition</source>
        <translation>Plusaufgaben</translation>
    </message>
    <message>
        <source>Subtraction (in the grid of the addition it undoes)</source>
        <translation>Minusaufgaben (im Feld der Plusaufgabe, die sie umkehren)</translation>
    </message>
    <message>
        <source>Multiplication</source>
        <translation>Malaufgaben</translation>
    </message>
    <message>
        <source>Division (in the grid of the multiplication it undoes)</source>
        <translation>Geteiltaufgaben (im Feld der Malaufgabe, die sie umkehren)</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>No practice on this day.</source>
        <translation>An diesem Tag wurde nicht geübt.</translation>
    </message>
    <message>
        <source>answers: %1, right: %2 %, median time: %3</source>
        <translation>Antworten: %1, richtig: %2 %, mittlere Zeit: %3</translation>
    </message>
    <message>
        <source>Answers per week and known facts</source>
        <translation>Antworten pro Woche und gewusste Aufgaben</translation>
    </message>
    <message>
        <source>Answers per week</source>
        <translation>Antworten pro Woche</translation>
    </message>
    <message>
        <source>%1: never asked</source>
        <translation>%1: nie gefragt</translation>
    </message>
    <message>
        <source> (answered %1)</source>
        <translation> (geantwortet: %1)</translation>
    </message>
    <message>
        <source>; median time of the right answers %1</source>
        <translation>; mittlere Zeit der richtigen Antworten %1</translation>
    </message>
    <message>
        <source>never asked</source>
        <translation>nie gefragt</translation>
    </message>
    <message>
        <source>missed recently</source>
        <translation>zuletzt falsch</translation>
    </message>
    <message>
        <source>learning</source>
        <translation>wird gelernt</translation>
    </message>
    <message>
        <source>known</source>
        <translation>gewusst</translation>
    </message>
    <message>
        <source>known and quick</source>
        <translation>gewusst und schnell</translation>
    </message>
    <message>
        <source>Progress - Chalkpad Pictures</source>
        <translation>Fortschritt - Chalkpad-Bilder</translation>
    </message>
    <message>
        <source>C&amp;hild:</source>
        <translation>&amp;Kind:</translation>
    </message>
    <message>
        <source>3 seconds</source>
        <translation>3 Sekunden</translation>
    </message>
    <message>
        <source>6 seconds (young children)</source>
        <translation>6 Sekunden (junge Kinder)</translation>
    </message>
    <message>
        <source>&amp;Quick answer within:</source>
        <translation>&amp;Schnelle Antwort innerhalb von:</translation>
    </message>
    <message>
        <source>Save as P&amp;DF...</source>
        <translation>Als P&amp;DF speichern …</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>Dr&amp;ucken …</translation>
    </message>
    <message>
        <source>Point at a fact to see its answers.</source>
        <translation>Zeigen Sie auf eine Aufgabe, um ihre Antworten zu sehen.</translation>
    </message>
    <message>
        <source>The days practised are in bold on a blue ground.</source>
        <translation>Die Übungstage sind fett auf blauem Grund.</translation>
    </message>
    <message>
        <source>&amp;Facts</source>
        <translation>&amp;Aufgaben</translation>
    </message>
    <message>
        <source>Da&amp;ys</source>
        <translation>&amp;Tage</translation>
    </message>
    <message>
        <source>&amp;Over Time</source>
        <translation>&amp;Verlauf</translation>
    </message>
    <message>
        <source>The learning record %1 could not be read: %2</source>
        <translation>Das Lernprotokoll %1 konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The learning record has no children yet.</source>
        <translation>Das Lernprotokoll hat noch keine Kinder.</translation>
    </message>
    <message>
        <source>%1&apos;s answers could not be read.</source>
        <translation>Die Antworten von %1 konnten nicht gelesen werden.</translation>
    </message>
    <message>
        <source>%1 has not answered any problem yet. The grids, the days and the curve appear here after the first practice on the board.</source>
        <translation>%1 hat noch keine Aufgabe beantwortet. Die Felder, die Tage und die Kurve erscheinen hier nach dem ersten Üben an der Tafel.</translation>
    </message>
    <message>
        <source>The report could not be saved: %1</source>
        <translation>Der Bericht konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Progress of %1</source>
        <translation>Fortschritt von %1</translation>
    </message>
    <message>
        <source>%1 has not answered any problem yet.</source>
        <translation>%1 hat noch keine Aufgabe beantwortet.</translation>
    </message>
    <message>
        <source>From %1 to %2</source>
        <translation>Vom %1 bis %2</translation>
    </message>
    <message>
        <source>cannot start the report</source>
        <translation>der Bericht lässt sich nicht beginnen</translation>
    </message>
    <message>
        <source>cannot finish the report</source>
        <translation>der Bericht lässt sich nicht abschließen</translation>
    </message>
    <message>
        <source>Chalkpad progress report</source>
        <translation>Chalkpad-Fortschrittsbericht</translation>
    </message>
    <message>
        <source>Facts learnt this week: %1. Days practised this week: %2 of %3.</source>
        <translation>Diese Woche gelernte Aufgaben: %1. Übungstage diese Woche: %2 von %3.</translation>
    </message>
    <message>
        <source>Whether learnt facts stay known shows a week after they are learnt.</source>
        <translation>Ob Gelerntes sitzt, zeigt sich eine Woche nach dem Lernen.</translation>
    </message>
    <message>
        <source>Still known a week after they were learnt: %1 of %2 facts.</source>
        <translation>Eine Woche nach dem Lernen noch gewusst: %1 von %2 Aufgaben.</translation>
    </message>
    <message>
        <source>Quick: no time limit.</source>
        <translation>Schnell: ohne Zeitgrenze.</translation>
    </message>
    <message>
        <source>Quick: within %1, of which %2 typing.</source>
        <translation>Schnell: innerhalb %1, davon %2 zum Tippen.</translation>
    </message>
    <message>
        <source>Quick: within %1.</source>
        <translation>Schnell: innerhalb %1.</translation>
    </message>
    <message>
        <source>Each child&apos;s own time</source>
        <translation>Die eigene Zeit jedes Kindes</translation>
    </message>
    <message>
        <source>any time</source>
        <translation>beliebiger Zeit</translation>
    </message>
    <message>
        <source>not chosen for practice</source>
        <translation>nicht zum Üben gewählt</translation>
    </message>
    <message>
        <source>Known: right at the first try in at least two of the last three times it was shown (a retry after a wrong answer does not count); quick: those two within %1.</source>
        <translation>Gewusst: beim ersten Versuch richtig bei mindestens zwei der letzten drei Male, die sie kam (ein neuer Versuch nach einer falschen Antwort zählt nicht); schnell: diese zwei innerhalb von %1.</translation>
    </message>
    <message>
        <source>Rows: first number; columns: second number.</source>
        <translation>Zeilen: erste Zahl; Spalten: zweite Zahl.</translation>
    </message>
    <message>
        <source>%1: known of the chosen facts (%)</source>
        <translation>%1: gewusst von den gewählten (%)</translation>
    </message>
    <message>
        <source>Answers</source>
        <translation>Antworten</translation>
    </message>
    <message>
        <source>Known facts</source>
        <translation>Gewusste Aufgaben</translation>
    </message>
    <message>
        <source>%1: %2; first tries: %3, right: %4, wrong: %5</source>
        <translation>%1: %2; erste Versuche: %3, richtig: %4, falsch: %5</translation>
    </message>
    <message numerus="yes">
        <source>; then %n more answer(s) after a wrong one</source>
        <translation>
            <numerusform>; dazu %n weitere Antwort nach einer falschen</numerusform>
            <numerusform>; dazu %n weitere Antworten nach einer falschen</numerusform>
        </translation>
    </message>
    <message>
        <source>second number →</source>
        <translation>zweite Zahl →</translation>
    </message>
    <message>
        <source>first number ↓</source>
        <translation>erste Zahl ↓</translation>
    </message>
    <message>
        <source>the quick answer time</source>
        <translation>der Zeit für schnelle Antworten</translation>
    </message>
    <message>
        <source>The last weeks</source>
        <translation>Die letzten Wochen</translation>
    </message>
    <message>
        <source>Week from</source>
        <translation>Woche ab</translation>
    </message>
    <message>
        <source>Days practised</source>
        <translation>Übungstage</translation>
    </message>
    <message>
        <source>Facts known at the week&apos;s end</source>
        <translation>Gewusste Aufgaben am Wochenende</translation>
    </message>
    <message>
        <source>%1 – Chalkpad report – %2.pdf</source>
        <translation>%1 – Chalkpad-Bericht – %2.pdf</translation>
    </message>
    <message>
        <source>Swatch: %1</source>
        <translation>Farbfeld: %1</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>Voriger Monat</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Nächster Monat</translation>
    </message>
    <message>
        <source>Facts known and answers per week</source>
        <translation>Gewusste Aufgaben und Antworten pro Woche</translation>
    </message>
    <message>
        <source>The same weeks are in the table beside the chart.</source>
        <translation>Dieselben Wochen stehen in der Tabelle neben dem Diagramm.</translation>
    </message>
    <message>
        <source>Weeks</source>
        <translation>Wochen</translation>
    </message>
    <message>
        <source>Facts known</source>
        <translation>Gewusste Aufgaben</translation>
    </message>
    <message>
        <source>Reading the record...</source>
        <translation>Das Lernprotokoll wird gelesen …</translation>
    </message>
    <message>
        <source>reading...</source>
        <translation>wird gelesen …</translation>
    </message>
</context>
<context>
    <name>ProgressSummaryText</name>
    <message>
        <source>Addition</source>
        <translation>Plusaufgaben</translation>
    </message>
    <message>
        <source>Subtraction</source>
        <translation>Minusaufgaben</translation>
    </message>
    <message>
        <source>Multiplication</source>
        <translation>Malaufgaben</translation>
    </message>
    <message>
        <source>Division</source>
        <translation>Geteiltaufgaben</translation>
    </message>
    <message>
        <source>No answers yet.</source>
        <translation>Noch keine Antworten.</translation>
    </message>
    <message numerus="yes">
        <source>%1 %2 of %n</source>
        <comment>an operation&apos;s known facts of those chosen</comment>
        <translation>
            <numerusform>%1 %2 von %n</numerusform>
            <numerusform>%1 %2 von %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Facts known of those chosen for practice: %1</source>
        <translation>Gewusst von den zum Üben gewählten Aufgaben: %1</translation>
    </message>
    <message>
        <source>Work on: %1</source>
        <translation>Noch üben: %1</translation>
    </message>
    <message numerus="yes">
        <source>This week: practice on %n day(s), %1</source>
        <translation>
            <numerusform>Diese Woche: an %n Tag geübt, %1</numerusform>
            <numerusform>Diese Woche: an %n Tagen geübt, %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n Minute</numerusform>
            <numerusform>%n Minuten</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecordsTool</name>
    <message>
        <source>there are %1 children (%2): name one with --child</source>
        <translation>es gibt %1 Kinder (%2): eines mit --child nennen</translation>
    </message>
    <message>
        <source>no child is called &apos;%1&apos; (there are: %2)</source>
        <translation>kein Kind heißt „%1“ (es gibt: %2)</translation>
    </message>
    <message>
        <source>cannot write to standard output</source>
        <translation>kann nicht auf die Standardausgabe schreiben</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>kann %1 nicht schreiben: %2</translation>
    </message>
    <message>
        <source>Chalkpad&apos;s learning record: every answer each child gave. Without options, lists the children.</source>
        <translation>Chalkpads Lernprotokoll: jede Antwort jedes Kindes. Ohne Optionen werden die Kinder aufgelistet.</translation>
    </message>
    <message>
        <source>Adds a child called NAME.</source>
        <translation>Fügt ein Kind namens NAME hinzu.</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>Writes a child&apos;s answers to FILE as CSV (- for standard output).</source>
        <translation>Schreibt die Antworten eines Kindes als CSV nach FILE (- für die Standardausgabe).</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>The child whose answers --csv writes (needed with several children).</source>
        <translation>Das Kind, dessen Antworten --csv schreibt (nötig bei mehreren Kindern).</translation>
    </message>
    <message>
        <source>--child goes with --csv</source>
        <translation>--child gehört zu --csv</translation>
    </message>
    <message>
        <source>--add-child and --csv are two runs</source>
        <translation>--add-child und --csv sind zwei Aufrufe</translation>
    </message>
    <message>
        <source>--csv needs a file name</source>
        <translation>--csv braucht einen Dateinamen</translation>
    </message>
    <message>
        <source>Sets up the school&apos;s server named in the system-wide settings ([Records] Server=): its tables and who may read what. Run once by the administrator, as an account that owns the database.</source>
        <translation>Richtet den Server der Schule ein, der in den systemweiten Einstellungen steht ([Records] Server=): seine Tabellen und wer was lesen darf. Einmal vom Administrator auszuführen, mit einem Konto, dem die Datenbank gehört.</translation>
    </message>
    <message>
        <source>--setup-server goes alone</source>
        <translation>--setup-server steht allein</translation>
    </message>
    <message>
        <source>no server is named: [Records] Server= in %1</source>
        <translation>kein Server angegeben: [Records] Server= in %1</translation>
    </message>
    <message>
        <source>With --pupils, puts those pupils in group GROUP (and no others); with --class-csv, writes the answers of its pupils only. A teacher&apos;s work: on the school&apos;s server when one is named, else on this account&apos;s record.</source>
        <translation>Mit --pupils kommen diese Schüler in die Gruppe GROUP (und keine anderen); mit --class-csv werden nur die Antworten ihrer Schüler geschrieben. Sache der Lehrkraft: auf dem Server der Schule, wenn einer angegeben ist, sonst im Lernprotokoll dieses Kontos.</translation>
    </message>
    <message>
        <source>GROUP</source>
        <translation>GROUP</translation>
    </message>
    <message>
        <source>The pupils of the --group, by login name, separated by commas; &quot;&quot; removes the group.</source>
        <translation>Die Schüler der --group, mit Anmeldenamen, durch Kommas getrennt; &quot;&quot; entfernt die Gruppe.</translation>
    </message>
    <message>
        <source>NAMES</source>
        <translation>NAMES</translation>
    </message>
    <message>
        <source>Lists the groups and their pupils.</source>
        <translation>Listet die Gruppen und ihre Schüler auf.</translation>
    </message>
    <message>
        <source>Writes the answers of the class (or of a --group) to FILE as CSV, oldest first (- for standard output).</source>
        <translation>Schreibt die Antworten der Klasse (oder einer --group) als CSV nach FILE, die ältesten zuerst (- für die Standardausgabe).</translation>
    </message>
    <message>
        <source>the class&apos;s options and a child&apos;s are two runs</source>
        <translation>die Optionen der Klasse und die eines Kindes sind zwei Aufrufe</translation>
    </message>
    <message>
        <source>--pupils goes with --group</source>
        <translation>--pupils gehört zu --group</translation>
    </message>
    <message>
        <source>--group needs a name</source>
        <translation>--group braucht einen Namen</translation>
    </message>
    <message>
        <source>--group goes with either --pupils or --class-csv</source>
        <translation>--group gehört entweder zu --pupils oder zu --class-csv</translation>
    </message>
    <message>
        <source>--groups goes alone</source>
        <translation>--groups steht allein</translation>
    </message>
    <message>
        <source>--class-csv needs a file name</source>
        <translation>--class-csv braucht einen Dateinamen</translation>
    </message>
    <message>
        <source>%1: %2 answers in %3</source>
        <translation>%1: %2 Antworten in %3</translation>
    </message>
    <message>
        <source>no child is called &apos;%1&apos;</source>
        <translation>kein Kind heißt „%1“</translation>
    </message>
    <message>
        <source>--erase-child asks first; add --yes where nobody can answer</source>
        <translation>--erase-child fragt zuerst; --yes angeben, wo niemand antworten kann</translation>
    </message>
    <message>
        <source>Erase %1 and everything kept about them? This cannot be undone. [y/N]</source>
        <translation>%1 und alles dazu Gespeicherte löschen? Das lässt sich nicht rückgängig machen. [y/N]</translation>
    </message>
    <message>
        <source>no retention period is set: [Records] KeepDays= in %1</source>
        <translation>keine Aufbewahrungsfrist gesetzt: [Records] KeepDays= in %1</translation>
    </message>
    <message>
        <source>%1: answers kept from %2 on; %3 older answers and %4 sessions deleted, the summaries of %5 children rebuilt</source>
        <translation>%1: Antworten ab %2 behalten; %3 ältere Antworten und %4 Sitzungen gelöscht, die Zusammenfassungen von %5 Kindern neu aufgebaut</translation>
    </message>
    <message>
        <source>Makes the pupils, teachers and groups of the school&apos;s OneRoster CSV roster at PATH (a folder or a zip): on the school&apos;s server, run by its administrator; else children and groups in this account&apos;s record.</source>
        <translation>Legt die Schüler, Lehrkräfte und Gruppen aus der OneRoster-CSV-Liste der Schule unter PATH an (ein Ordner oder eine ZIP-Datei): auf dem Server der Schule, vom Administrator ausgeführt; sonst Kinder und Gruppen im Lernprotokoll dieses Kontos.</translation>
    </message>
    <message>
        <source>PATH</source>
        <translation>PATH</translation>
    </message>
    <message>
        <source>With --roster: reports the same, changes nothing.</source>
        <translation>Mit --roster: berichtet dasselbe, ändert nichts.</translation>
    </message>
    <message>
        <source>Writes everything kept about the child NAME into the folder DIR: CSV files and child.json.</source>
        <translation>Schreibt alles über das Kind NAME Gespeicherte in den Ordner DIR: CSV-Dateien und child.json.</translation>
    </message>
    <message>
        <source>Erases the child NAME everywhere: this account&apos;s record and their options, and the school&apos;s server when one is named. Asks first.</source>
        <translation>Löscht das Kind NAME überall: im Lernprotokoll dieses Kontos samt Einstellungen und auf dem Server der Schule, wenn einer angegeben ist. Fragt zuerst.</translation>
    </message>
    <message>
        <source>With --erase-child: does not ask.</source>
        <translation>Mit --erase-child: fragt nicht.</translation>
    </message>
    <message>
        <source>Deletes the answers older than [Records] KeepDays= of the system-wide settings, from the school&apos;s server when one is named.</source>
        <translation>Löscht die Antworten, die älter sind als [Records] KeepDays= der systemweiten Einstellungen, auf dem Server der Schule, wenn einer angegeben ist.</translation>
    </message>
    <message>
        <source>DIR</source>
        <translation>DIR</translation>
    </message>
    <message>
        <source>The folder --export-child writes into.</source>
        <translation>Der Ordner, in den --export-child schreibt.</translation>
    </message>
    <message>
        <source>--export-child takes a NAME and a DIR</source>
        <translation>--export-child braucht einen NAME und einen DIR</translation>
    </message>
    <message>
        <source>--dry-run goes with --roster</source>
        <translation>--dry-run gehört zu --roster</translation>
    </message>
    <message>
        <source>--yes goes with --erase-child</source>
        <translation>--yes gehört zu --erase-child</translation>
    </message>
    <message>
        <source>--roster, --export-child, --erase-child and --purge go alone</source>
        <translation>--roster, --export-child, --erase-child und --purge stehen allein</translation>
    </message>
</context>
<context>
    <name>SlotButton</name>
    <message>
        <source>(no text)</source>
        <translation>(kein Text)</translation>
    </message>
</context>
<context>
    <name>Speech</name>
    <message>
        <source>To hear the problems, install speech-dispatcher, espeak-ng and qt6-speech-speechd-plugin.</source>
        <translation>Um die Aufgaben zu hören, installieren Sie speech-dispatcher, espeak-ng und qt6-speech-speechd-plugin.</translation>
    </message>
</context>
<context>
    <name>SpokenWords</name>
    <message>
        <source>en</source>
        <comment>language code of the number words</comment>
        <extracomment>The language whose rules say the numbers aloud: en, de, fr or es.</extracomment>
        <translation>de</translation>
    </message>
    <message>
        <source>%1 plus %2</source>
        <translation>%1 plus %2</translation>
    </message>
    <message>
        <source>%1 minus %2</source>
        <translation>%1 minus %2</translation>
    </message>
    <message>
        <source>%1 times %2</source>
        <translation>%1 mal %2</translation>
    </message>
    <message>
        <source>%1 divided by %2</source>
        <translation>%1 geteilt durch %2</translation>
    </message>
</context>
</TS>
