<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>AboutWindow</name>
    <message>
        <source>About Chalkpad</source>
        <translation>Acerca de Chalkpad</translation>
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
        <translation>Chalkpad es un tutor de aritmética elemental para alumnos pequeños.
Escribe problemas de sumas, restas, multiplicaciones y divisiones
en una pizarra y comprueba cada respuesta.
Los alumnos mayores pueden practicar con números negativos
(Matemáticas &gt; Números negativos).
Cada respuesta correcta descubre una pieza más de un dibujo escondido,
hasta que se ve el dibujo entero.

Nos encantaría saber cómo funciona Chalkpad contigo y con tus hijos:
cuéntanos qué te gusta, qué te confunde y qué añadirías.</translation>
    </message>
    <message>
        <source>Free software under the GNU General Public License, version 3 or later.</source>
        <translation>Software libre bajo la Licencia Pública General de GNU,
versión 3 o posterior.</translation>
    </message>
</context>
<context>
    <name>BoardKeypad</name>
    <message>
        <source>Go!</source>
        <translation>¡Ya!</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Borrar</translation>
    </message>
</context>
<context>
    <name>BoardMenus</name>
    <message>
        <source>&amp;Program</source>
        <translation>&amp;Programa</translation>
    </message>
    <message>
        <source>&amp;Restart</source>
        <translation>&amp;Reiniciar</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>&amp;Math</source>
        <translation>&amp;Matemáticas</translation>
    </message>
    <message>
        <source>Negatives</source>
        <translation>Números negativos</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Sumar</translation>
    </message>
    <message>
        <source>Subtract</source>
        <translation>Restar</translation>
    </message>
    <message>
        <source>Multiply</source>
        <translation>Multiplicar</translation>
    </message>
    <message>
        <source>Divide</source>
        <translation>Dividir</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Opciones</translation>
    </message>
    <message>
        <source>Bitmap</source>
        <translation>Dibujo</translation>
    </message>
    <message>
        <source>Pieces</source>
        <translation>Piezas</translation>
    </message>
    <message>
        <source>%1  (%2 X %2)</source>
        <translation>%1  (%2 × %2)</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>Sonidos</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Puntos</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Mostrar</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Poner a cero</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>Bigger</source>
        <translation>Más grande</translation>
    </message>
    <message>
        <source>Smaller</source>
        <translation>Más pequeño</translation>
    </message>
    <message>
        <source>Normal Size</source>
        <translation>Tamaño normal</translation>
    </message>
    <message>
        <source>Read Aloud</source>
        <translation>Leer en voz alta</translation>
    </message>
    <message>
        <source>Say It Again</source>
        <translation>Repetir</translation>
    </message>
    <message>
        <source>High Contrast</source>
        <translation>Alto contraste</translation>
    </message>
</context>
<context>
    <name>BoardWindow</name>
    <message>
        <source>Correct= %1, Retries= %2</source>
        <translation>Aciertos= %1, Fallos= %2</translation>
    </message>
    <message>
        <source>top number</source>
        <translation>número de arriba</translation>
    </message>
    <message>
        <source>bottom number</source>
        <translation>número de abajo</translation>
    </message>
    <message>
        <source>answer</source>
        <translation>respuesta</translation>
    </message>
    <message>
        <source>operation sign</source>
        <translation>signo de la operación</translation>
    </message>
    <message>
        <source>Keeping Score</source>
        <translation>Contando puntos</translation>
    </message>
    <message>
        <source>score</source>
        <translation>puntuación</translation>
    </message>
    <message>
        <source>My Math Board</source>
        <translation>Mi pizarra de matemáticas</translation>
    </message>
    <message>
        <source>Chalkboard</source>
        <translation>Pizarra</translation>
    </message>
    <message>
        <source>plus</source>
        <translation>más</translation>
    </message>
    <message>
        <source>minus</source>
        <translation>menos</translation>
    </message>
    <message>
        <source>times</source>
        <translation>por</translation>
    </message>
    <message>
        <source>divided by</source>
        <translation>dividido entre</translation>
    </message>
    <message>
        <source>Operation: %1</source>
        <translation>Operación: %1</translation>
    </message>
    <message>
        <source>Try Again!</source>
        <translation>¡Inténtalo otra vez!</translation>
    </message>
    <message>
        <source>Ooops</source>
        <translation>¡Uy!</translation>
    </message>
    <message>
        <source>Please Re-Enter!</source>
        <translation>¡Escríbelo otra vez, por favor!</translation>
    </message>
    <message>
        <source>Eeek</source>
        <translation>¡Ay!</translation>
    </message>
    <message>
        <source>Type the number, then press Go! (%1 of %2)</source>
        <translation>Escribe el número y pulsa Go! (%1 de %2)</translation>
    </message>
    <message>
        <source>That&apos;s today&apos;s practice. Well done!</source>
        <translation>Esta es la práctica de hoy. ¡Muy bien!</translation>
    </message>
    <message>
        <source>Well Done</source>
        <translation>Muy bien</translation>
    </message>
    <message>
        <source>Go On</source>
        <translation>Seguir</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Parar</translation>
    </message>
    <message>
        <source>practising</source>
        <translation>practica</translation>
    </message>
    <message>
        <source>score of %1</source>
        <translation>puntuación de %1</translation>
    </message>
</context>
<context>
    <name>ChildChooser</name>
    <message>
        <source>Who is practising?</source>
        <translation>¿Quién practica?</translation>
    </message>
</context>
<context>
    <name>ChildrenPage</name>
    <message>
        <source>Children - Chalkpad Pictures</source>
        <translation>Niños - Imágenes de Chalkpad</translation>
    </message>
    <message>
        <source>Chalkpad keeps every answer of each child apart. With two or more children, the board asks who is practising before it opens. Nothing leaves this computer.</source>
        <translation>Chalkpad guarda por separado las respuestas de cada niño. Con dos o más niños, la pizarra pregunta quién practica antes de abrirse. Nada sale de este ordenador.</translation>
    </message>
    <message>
        <source>&amp;Add Child...</source>
        <translation>&amp;Agregar niño...</translation>
    </message>
    <message>
        <source>The new child&apos;s name:</source>
        <translation>Nombre del nuevo niño:</translation>
    </message>
    <message>
        <source>Re&amp;name...</source>
        <translation>&amp;Renombrar...</translation>
    </message>
    <message>
        <source>The child&apos;s new name:</source>
        <translation>Nuevo nombre del niño:</translation>
    </message>
    <message>
        <source>Re&amp;move Child...</source>
        <translation>&amp;Quitar niño...</translation>
    </message>
    <message>
        <source>&amp;Export Answers...</source>
        <translation>&amp;Exportar respuestas...</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Archivos CSV (*.csv)</translation>
    </message>
    <message>
        <source>&amp;Delete Answers...</source>
        <translation>&amp;Borrar respuestas...</translation>
    </message>
    <message>
        <source>The learning record %1 could not be changed: %2</source>
        <translation>No se pudo cambiar el registro de aprendizaje %1: %2</translation>
    </message>
    <message>
        <source>There is a child called %1 already.</source>
        <translation>Ya hay un niño llamado %1.</translation>
    </message>
    <message>
        <source>A child needs a name.</source>
        <translation>Un niño necesita un nombre.</translation>
    </message>
    <message>
        <source>Remove %1, with every answer %1 gave and their options? This cannot be undone.</source>
        <translation>¿Quitar a %1, con todas las respuestas de %1 y sus opciones? No se puede deshacer.</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>No se pudo escribir %1: %2</translation>
    </message>
    <message>
        <source>Delete every answer %1 gave? This cannot be undone.</source>
        <translation>¿Borrar todas las respuestas de %1? No se puede deshacer.</translation>
    </message>
    <message>
        <source>A name may have at most %1 characters.</source>
        <translation>Un nombre puede tener como máximo %1 caracteres.</translation>
    </message>
    <message>
        <source>A name is one line, without control characters.</source>
        <translation>Un nombre es una sola línea, sin caracteres de control.</translation>
    </message>
    <message>
        <source>&amp;Save Everything about This Child...</source>
        <translation>&amp;Guardar todo sobre este niño…</translation>
    </message>
    <message>
        <source>A folder for everything about %1</source>
        <translation>Una carpeta para todo sobre %1</translation>
    </message>
    <message>
        <source>Children</source>
        <translation>Niños</translation>
    </message>
    <message>
        <source>Working on the record...</source>
        <translation>Modificando el registro de aprendizaje...</translation>
    </message>
</context>
<context>
    <name>ClassPage</name>
    <message>
        <source>A subtraction is in the cell of the addition it undoes: 7 − 3 where 3 + 4 is.</source>
        <translation>Una resta está en la casilla de la suma que deshace: 7 − 3 donde está 3 + 4.</translation>
    </message>
    <message>
        <source>A division is in the cell of the multiplication it undoes: 56 ÷ 8 where 8 × 7 is.</source>
        <translation>Una división está en la casilla de la multiplicación que deshace: 56 ÷ 8 donde está 8 × 7.</translation>
    </message>
    <message>
        <source>%1: never asked</source>
        <translation>%1: nunca preguntada</translation>
    </message>
    <message>
        <source>&amp;Group:</source>
        <translation>&amp;Grupo:</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>Ac&amp;tualizar</translation>
    </message>
    <message>
        <source>&amp;Export CSV...</source>
        <translation>E&amp;xportar CSV...</translation>
    </message>
    <message>
        <source>Export the Class as CSV</source>
        <translation>Exportar la clase como CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Archivos CSV (*.csv)</translation>
    </message>
    <message>
        <source>Pupil</source>
        <translation>Alumno</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Grupos</translation>
    </message>
    <message>
        <source>never asked</source>
        <translation>nunca preguntada</translation>
    </message>
    <message>
        <source>known by none</source>
        <translation>no la sabe nadie</translation>
    </message>
    <message>
        <source>by all</source>
        <translation>la saben todos</translation>
    </message>
    <message>
        <source>&amp;Class Grid</source>
        <translation>&amp;Cuadro de la clase</translation>
    </message>
    <message>
        <source>P&amp;upil&apos;s Report</source>
        <translation>Informe de&amp;l alumno</translation>
    </message>
    <message>
        <source>The class could not be read: %1</source>
        <translation>No se pudo leer la clase: %1</translation>
    </message>
    <message>
        <source>Whole class</source>
        <translation>Toda la clase</translation>
    </message>
    <message>
        <source>This group has no pupils.</source>
        <translation>Este grupo no tiene alumnos.</translation>
    </message>
    <message>
        <source>The class has no pupils yet. A pupil joins it with their first answer on the board.</source>
        <translation>La clase aún no tiene alumnos. Un alumno se une con su primera respuesta en la pizarra.</translation>
    </message>
    <message>
        <source>No pupil chosen has answered a problem yet. The class grids appear here after the first practice on the board.</source>
        <translation>Ningún alumno elegido ha respondido aún a una operación. Los cuadros de la clase aparecen aquí tras la primera práctica en la pizarra.</translation>
    </message>
    <message>
        <source>The pupils chosen have not answered any problem yet.</source>
        <translation>Los alumnos elegidos aún no han respondido a ninguna operación.</translation>
    </message>
    <message>
        <source>The answers of the class could not be read: %1</source>
        <translation>No se pudieron leer las respuestas de la clase: %1</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>No se pudo escribir %1: %2</translation>
    </message>
    <message>
        <source>Class - Chalkpad Pictures</source>
        <translation>Clase - Imágenes de Chalkpad</translation>
    </message>
    <message>
        <source>Choose a pupil in the list to see their report.</source>
        <translation>Elija un alumno de la lista para ver su informe.</translation>
    </message>
    <message>
        <source>Reading the class...</source>
        <translation>Leyendo la clase...</translation>
    </message>
    <message>
        <source>The class could not be read.</source>
        <translation>No se pudo leer la clase.</translation>
    </message>
    <message>
        <source>%1: known by %2 of %3 who practised it</source>
        <translation>%1: lo saben %2 de los %3 que lo practicaron</translation>
    </message>
    <message>
        <source>Not known yet by: %1</source>
        <translation>Aún no lo saben: %1</translation>
    </message>
    <message>
        <source>P&amp;upil&apos;s Report: %1</source>
        <translation>&amp;Informe: %1</translation>
    </message>
    <message>
        <source>Edit Gr&amp;oup...</source>
        <translation>Editar gr&amp;upo...</translation>
    </message>
    <message>
        <source>Makes a group of pupils, or changes or removes the group chosen</source>
        <translation>Crea un grupo de alumnos, o cambia o quita el grupo elegido</translation>
    </message>
    <message>
        <source>Pupi&amp;ls (Enter or a double click shows a pupil&apos;s report; a column&apos;s heading sorts by it):</source>
        <translation>A&amp;lumnos (Intro o un doble clic muestra el informe de un alumno; el encabezado de una columna ordena por ella):</translation>
    </message>
    <message>
        <source>Last practised</source>
        <translation>Última práctica</translation>
    </message>
    <message>
        <source>Answers this week</source>
        <translation>Respuestas esta semana</translation>
    </message>
    <message>
        <source>Right at the first try</source>
        <translation>Bien al primer intento</translation>
    </message>
    <message>
        <source>Facts known</source>
        <translation>Hechos sabidos</translation>
    </message>
    <message>
        <source>To work on</source>
        <translation>Para practicar</translation>
    </message>
    <message>
        <source>Swatch: never asked</source>
        <translation>Muestra: nunca preguntado</translation>
    </message>
    <message>
        <source>Swatch: known by %1 % of those who practised it</source>
        <translation>Muestra: lo saben el %1 % de quienes lo practicaron</translation>
    </message>
    <message>
        <source>Each cell says how many of the chosen pupils who practised the fact know it: right in at least two of its last three answers.</source>
        <translation>Cada casilla dice cuántos de los alumnos elegidos que practicaron el hecho lo saben: bien en al menos dos de sus tres últimas respuestas.</translation>
    </message>
    <message>
        <source>&amp;Pupils</source>
        <translation>&amp;Alumnos</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>never</source>
        <translation>nunca</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Group &amp;name:</source>
        <translation>&amp;Nombre del grupo:</translation>
    </message>
    <message>
        <source>&amp;Pupils in it:</source>
        <translation>&amp;Alumnos en él:</translation>
    </message>
    <message>
        <source>A new name makes a new group. A group without pupils is removed.</source>
        <translation>Un nombre nuevo crea un grupo nuevo. Un grupo sin alumnos se quita.</translation>
    </message>
    <message>
        <source>Only the class&apos;s teacher may change its groups: %1</source>
        <translation>Solo el docente de la clase puede cambiar sus grupos: %1</translation>
    </message>
    <message>
        <source>The group %1 could not be changed: %2</source>
        <translation>No se pudo cambiar el grupo %1: %2</translation>
    </message>
    <message>
        <source>%1 has not answered any problem yet, so there is nothing to report.</source>
        <translation>%1 aún no ha respondido ningún problema, así que no hay nada que mostrar.</translation>
    </message>
    <message>
        <source>Point at a fact, or move to it with the arrow keys, to see who knows it.</source>
        <translation>Señale un hecho, o vaya a él con las flechas, para ver quién lo sabe.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Show this help and exit.</source>
        <translation>Muestra esta ayuda y termina.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Muestra la versión y termina.</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos;.</source>
        <translation>Prueba «%1 --help».</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;.</source>
        <translation>argumento inesperado «%1».</translation>
    </message>
    <message>
        <source>Arithmetic drill on a chalkboard: every right answer uncovers a piece of a hidden picture.</source>
        <translation>Ejercicios de cálculo en una pizarra: cada respuesta correcta descubre una pieza de un dibujo escondido.</translation>
    </message>
    <message>
        <source>Shows the board PERCENT big for this run only (%1).</source>
        <translation>Muestra la pizarra al PORCENTAJE de su tamaño, solo en esta ejecución (%1).</translation>
    </message>
    <message>
        <source>PERCENT</source>
        <translation>PORCENTAJE</translation>
    </message>
    <message>
        <source>--zoom takes one of %1</source>
        <translation>--zoom admite uno de estos valores: %1</translation>
    </message>
    <message>
        <source>The parents&apos; window of Chalkpad: puts the family&apos;s own pictures and texts into the
child&apos;s reward.</source>
        <translation>La ventana de Chalkpad para los padres: pone las imágenes y los textos de la familia
en el premio del niño.</translation>
    </message>
    <message>
        <source>Starts the board for the child called NAME, without asking who is practising.</source>
        <translation>Abre la pizarra para el niño llamado NAME, sin preguntar quién practica.</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>no child is called &apos;%1&apos;</source>
        <translation>ningún niño se llama «%1»</translation>
    </message>
    <message>
        <source>no child is called %1.</source>
        <translation>ningún niño se llama %1.</translation>
    </message>
    <message>
        <source>Write the children&apos;s progress report into FILE as a PDF, without a window.</source>
        <translation>Escribir el informe de progreso de los niños en ARCHIVO como PDF, sin ventana.</translation>
    </message>
    <message>
        <source>Only this child&apos;s report (with --pdf).</source>
        <translation>Solo el informe de este niño (con --pdf).</translation>
    </message>
    <message>
        <source>no school server is set up for the class.</source>
        <translation>no hay ningún servidor escolar configurado para la clase.</translation>
    </message>
    <message>
        <source>the class has no group %1.</source>
        <translation>la clase no tiene ningún grupo %1.</translation>
    </message>
    <message>
        <source>no pupil chosen has answered a problem yet.</source>
        <translation>ningún alumno elegido ha respondido aún un problema.</translation>
    </message>
    <message>
        <source>As the class&apos;s teacher, a page for each pupil of this group on the school&apos;s server (with --pdf).</source>
        <translation>Como docente de la clase, una página por alumno de este grupo en el servidor escolar (con --pdf).</translation>
    </message>
    <message>
        <source>As the class&apos;s teacher, a page for each pupil of the class on the school&apos;s server (with --pdf).</source>
        <translation>Como docente de la clase, una página por alumno de la clase en el servidor escolar (con --pdf).</translation>
    </message>
    <message>
        <source>--%1 goes with --pdf.</source>
        <translation>--%1 va con --pdf.</translation>
    </message>
    <message>
        <source>--child, --group and --class go one at a time.</source>
        <translation>--child, --group y --class van de uno en uno.</translation>
    </message>
</context>
<context>
    <name>CompletionDialog</name>
    <message>
        <source>You Did It ! </source>
        <translation>¡Lo conseguiste!</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Reiniciar</translation>
    </message>
    <message>
        <source>Go To Picture</source>
        <translation>Ver el dibujo</translation>
    </message>
    <message>
        <source>Exit Program</source>
        <translation>Salir</translation>
    </message>
</context>
<context>
    <name>GoalLight</name>
    <message>
        <source>Today&apos;s practice</source>
        <translation>La práctica de hoy</translation>
    </message>
    <message>
        <source>%1 of %2 minutes</source>
        <translation>%1 de %2 minutos</translation>
    </message>
</context>
<context>
    <name>LearningRecord</name>
    <message>
        <source>Child</source>
        <translation>Niño</translation>
    </message>
</context>
<context>
    <name>MediaTool</name>
    <message>
        <source>Writes the sample pictures, texts and sounds of Chalkpad that are missing from FOLDER
(by default the media folder, %1). Existing files are left alone.
With --picture N FILE, puts FILE into the media folder as picture N instead
(0 to 9, or 100 to 109), upright and at most %2 x %3, as a 24-bit BMP.</source>
        <translation>Escribe las imágenes, textos y sonidos de ejemplo de Chalkpad que faltan en CARPETA
(por defecto la carpeta de medios, %1). Los archivos que ya existen no se tocan.
Con --picture N ARCHIVO, pone en su lugar ARCHIVO en la carpeta de medios como imagen N
(0 a 9, o 100 a 109), derecha y de %2 × %3 como máximo, como BMP de 24 bits.</translation>
    </message>
    <message>
        <source>Put the picture FILE into the media folder as picture N.</source>
        <translation>Pone la imagen ARCHIVO en la carpeta de medios como imagen N.</translation>
    </message>
    <message>
        <source>With --picture: TEXTFILE becomes its text.</source>
        <translation>Con --picture: ARCHIVO_TEXTO pasa a ser su texto.</translation>
    </message>
    <message>
        <source>TEXTFILE</source>
        <translation>ARCHIVO_TEXTO</translation>
    </message>
    <message>
        <source>FOLDER</source>
        <translation>CARPETA</translation>
    </message>
    <message>
        <source>The folder to fill.</source>
        <translation>La carpeta que se llena.</translation>
    </message>
    <message>
        <source>[FOLDER | FILE]</source>
        <translation>[CARPETA | ARCHIVO]</translation>
    </message>
    <message>
        <source>--picture N takes one picture FILE.</source>
        <translation>--picture N lleva un solo archivo de imagen.</translation>
    </message>
    <message>
        <source>--text goes with --picture.</source>
        <translation>--text va junto con --picture.</translation>
    </message>
    <message>
        <source>one folder at most, not %1.</source>
        <translation>una carpeta como mucho, no %1.</translation>
    </message>
    <message>
        <source>no picture &apos;%1&apos;: give 0 to 9 or 100 to 109</source>
        <translation>no hay imagen «%1»: indica de 0 a 9 o de 100 a 109</translation>
    </message>
    <message>
        <source>nothing to do: every file is already in %1</source>
        <translation>nada que hacer: todos los archivos ya están en %1</translation>
    </message>
</context>
<context>
    <name>ParentPicturesWindow</name>
    <message>
        <source>own picture</source>
        <translation>imagen propia</translation>
    </message>
    <message>
        <source>cannot be shown</source>
        <translation>no se puede mostrar</translation>
    </message>
    <message>
        <source>sample</source>
        <translation>ejemplo</translation>
    </message>
    <message>
        <source>no picture</source>
        <translation>sin imagen</translation>
    </message>
    <message>
        <source>Pictures (%1);;All files (*)</source>
        <translation>Imágenes (%1);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>The child uncovers these ten pictures, one piece for each right answer. Choose one to change it, or drop a picture file on it. A running Chalkpad shows a changed picture when it comes to it.</source>
        <translation>El niño descubre estas diez imágenes, una pieza por cada respuesta correcta. Elige una para cambiarla o suelta encima un archivo de imagen. Si Chalkpad está abierto, mostrará la imagen cambiada cuando llegue a ella.</translation>
    </message>
    <message>
        <source>&amp;Replace Picture...</source>
        <translation>&amp;Reemplazar imagen...</translation>
    </message>
    <message>
        <source>Use &amp;Sample</source>
        <translation>Usar &amp;ejemplo</translation>
    </message>
    <message>
        <source>&amp;Open Folder</source>
        <translation>&amp;Abrir carpeta</translation>
    </message>
    <message>
        <source>&amp;Text shown with the picture:</source>
        <translation>&amp;Texto que se muestra con la imagen:</translation>
    </message>
    <message>
        <source>Sa&amp;ve Text</source>
        <translation>&amp;Guardar texto</translation>
    </message>
    <message>
        <source>Picture %1 (%2): %3</source>
        <translation>Imagen %1 (%2): %3</translation>
    </message>
    <message>
        <source>Chalkpad cannot show this picture: %1.</source>
        <translation>Chalkpad no puede mostrar esta imagen: %1.</translation>
    </message>
    <message>
        <source>Could not open the folder %1 in a file manager.</source>
        <translation>No se ha podido abrir la carpeta %1 en un gestor de archivos.</translation>
    </message>
    <message>
        <source>Choose a picture for picture %1</source>
        <translation>Elige un archivo para la imagen %1</translation>
    </message>
    <message>
        <source>Close the window again to leave without saving the text.</source>
        <translation>Vuelve a cerrar la ventana para salir sin guardar el texto.</translation>
    </message>
    <message>
        <source>Chalkpad Pictures</source>
        <translation>Chalkpad – Imágenes</translation>
    </message>
    <message>
        <source>&amp;Practice...</source>
        <translation>&amp;Práctica...</translation>
    </message>
    <message>
        <source>&amp;Children...</source>
        <translation>&amp;Niños...</translation>
    </message>
    <message>
        <source>Pro&amp;gress...</source>
        <translation>Pr&amp;ogreso...</translation>
    </message>
    <message>
        <source>C&amp;lass...</source>
        <translation>&amp;Clase...</translation>
    </message>
    <message>
        <source>&amp;Undo Changes</source>
        <translation>&amp;Deshacer cambios</translation>
    </message>
    <message>
        <source>Shows the saved text again</source>
        <translation>Vuelve a mostrar el texto guardado</translation>
    </message>
    <message>
        <source>The text of picture %1 has changed. Save it before showing picture %2?</source>
        <translation>El texto de la imagen %1 ha cambiado. ¿Guardarlo antes de mostrar la imagen %2?</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Keep Editing</source>
        <translation>Seguir editando</translation>
    </message>
    <message>
        <source>The text of picture %1 has changed. Save it before closing?</source>
        <translation>El texto de la imagen %1 ha cambiado. ¿Guardarlo antes de cerrar?</translation>
    </message>
</context>
<context>
    <name>PictureCheck</name>
    <message>
        <source>the picture data is cut short (%1 of %2 bytes)</source>
        <translation>los datos de la imagen están incompletos (%1 de %2 bytes)</translation>
    </message>
    <message>
        <source>the picture data is cut short (the JPEG ends before its last marker)</source>
        <translation>los datos de la imagen están incompletos (el JPEG termina antes de su último marcador)</translation>
    </message>
    <message>
        <source>the picture data is cut short (the GIF ends inside its first picture)</source>
        <translation>los datos de la imagen están incompletos (el GIF termina dentro de su primera imagen)</translation>
    </message>
</context>
<context>
    <name>PictureReplace</name>
    <message>
        <source>the file does not exist</source>
        <translation>el archivo no existe</translation>
    </message>
    <message>
        <source>it is a folder, not a picture</source>
        <translation>es una carpeta, no una imagen</translation>
    </message>
    <message>
        <source>the file is too large to be a picture</source>
        <translation>el archivo es demasiado grande para ser una imagen</translation>
    </message>
    <message>
        <source>it is not a picture Chalkpad can read</source>
        <translation>no es una imagen que Chalkpad pueda leer</translation>
    </message>
    <message>
        <source>the picture is too large (%1 x %2 pixels)</source>
        <translation>la imagen es demasiado grande (%1 x %2 píxeles)</translation>
    </message>
    <message>
        <source>it is not a picture Chalkpad can read (%1)</source>
        <translation>no es una imagen que Chalkpad pueda leer (%1)</translation>
    </message>
    <message>
        <source>there is not enough memory for the picture</source>
        <translation>no hay memoria suficiente para la imagen</translation>
    </message>
    <message>
        <source>Could not write %1: the folder %2 cannot be made.</source>
        <translation>No se ha podido escribir %1: no se puede crear la carpeta %2.</translation>
    </message>
    <message>
        <source>Could not write %1: %2. The old file is kept as it was.</source>
        <translation>No se ha podido escribir %1: %2. El archivo anterior se conserva tal como estaba.</translation>
    </message>
    <message>
        <source>There is no picture %1; the pictures are %2 to %3.</source>
        <translation>No existe la imagen %1; las imágenes van de la %2 a la %3.</translation>
    </message>
    <message>
        <source>Could not use %1: %2. Nothing was changed.</source>
        <translation>No se ha podido usar %1: %2. No se ha cambiado nada.</translation>
    </message>
    <message>
        <source>Could not make a bitmap of %1. Nothing was changed.</source>
        <translation>No se ha podido crear un mapa de bits de %1. No se ha cambiado nada.</translation>
    </message>
    <message>
        <source>There is no sample for %1.</source>
        <translation>No hay ningún ejemplo para %1.</translation>
    </message>
    <message>
        <source>Could not remove %1: %2.</source>
        <translation>No se ha podido quitar %1: %2.</translation>
    </message>
    <message>
        <source>it is not an ordinary file</source>
        <translation>no es un archivo normal</translation>
    </message>
    <message>
        <source>it is larger than %1 KiB, far more than a picture&apos;s text</source>
        <translation>ocupa más de %1 KiB, mucho más que el texto de una imagen</translation>
    </message>
    <message>
        <source>it is not a text</source>
        <translation>no es un texto</translation>
    </message>
    <message>
        <source>%1 is in the way</source>
        <translation>%1 está en medio</translation>
    </message>
</context>
<context>
    <name>PictureReward</name>
    <message>
        <source>Problem With Bitmap: %1</source>
        <translation>Problema con el dibujo: %1</translation>
    </message>
</context>
<context>
    <name>PictureWindow</name>
    <message>
        <source>&amp;Restart</source>
        <translation>&amp;Reiniciar</translation>
    </message>
    <message>
        <source>See Text</source>
        <translation>Ver el texto</translation>
    </message>
    <message>
        <source>Hide Text</source>
        <translation>Ocultar el texto</translation>
    </message>
    <message>
        <source>Could not open %1</source>
        <translation>No se ha podido abrir %1</translation>
    </message>
    <message>
        <source>Sorry Charlie...</source>
        <translation>Vaya, lo siento...</translation>
    </message>
</context>
<context>
    <name>PracticePage</name>
    <message>
        <source>Add</source>
        <translation>Sumar</translation>
    </message>
    <message>
        <source>Subtract</source>
        <translation>Restar</translation>
    </message>
    <message>
        <source>Multiply</source>
        <translation>Multiplicar</translation>
    </message>
    <message>
        <source>Divide</source>
        <translation>Dividir</translation>
    </message>
    <message>
        <source>Problems</source>
        <translation>Problemas</translation>
    </message>
    <message>
        <source>&amp;At random</source>
        <translation>&amp;Al azar</translation>
    </message>
    <message>
        <source>&amp;Numbers:</source>
        <translation>&amp;Números:</translation>
    </message>
    <message>
        <source>0 to %1</source>
        <translation>de 0 a %1</translation>
    </message>
    <message>
        <source>Tables</source>
        <translation>Tablas</translation>
    </message>
    <message>
        <source>The practice could not be stored in %1.</source>
        <translation>No se pudo guardar la práctica en %1.</translation>
    </message>
    <message>
        <source>Practice</source>
        <translation>Práctica</translation>
    </message>
    <message>
        <source>&amp;Child:</source>
        <translation>Niñ&amp;o:</translation>
    </message>
    <message>
        <source>&amp;Learn</source>
        <translation>Apr&amp;ender</translation>
    </message>
    <message>
        <source>Any problem of the chosen numbers and tables can come, as on the board&apos;s own menus.</source>
        <translation>Puede salir cualquier problema de los números y tablas elegidos, como con los menús de la pizarra.</translation>
    </message>
    <message>
        <source>Each fact is asked once first. Facts the child does not know yet are taught a few at a time among facts the child knows; a missed fact comes back soon, and known facts now and then.</source>
        <translation>Cada hecho se pregunta primero una vez. Los que el niño aún no sabe se enseñan de pocos en pocos entre los que ya sabe; un hecho fallado vuelve pronto, y los sabidos de vez en cuando.</translation>
    </message>
    <message>
        <source>New &amp;facts at a time:</source>
        <translation>&amp;Hechos nuevos a la vez:</translation>
    </message>
    <message>
        <source>&amp;Quick answer within:</source>
        <translation>Respuesta &amp;rápida en:</translation>
    </message>
    <message>
        <source>No timing</source>
        <translation>Sin cronometrar</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 segundos</translation>
    </message>
    <message>
        <source>&amp;Daily goal:</source>
        <translation>&amp;Meta diaria:</translation>
    </message>
    <message>
        <source>No daily goal</source>
        <translation>Sin meta diaria</translation>
    </message>
    <message>
        <source>%1 minutes</source>
        <translation>%1 minutos</translation>
    </message>
    <message>
        <source>With Learn, how many facts the child is learning at the same time. Fewer is easier; three suit most children.</source>
        <translation>Con Aprender, cuántos hechos aprende el niño a la vez. Menos es más fácil; tres van bien a la mayoría de los niños.</translation>
    </message>
    <message>
        <source>A fact counts as known when it is answered right within this time. Once a month the board asks the child to type five numbers and adds the child&apos;s extra typing time. With no timing, speed never holds a fact back.</source>
        <translation>Un hecho cuenta como sabido cuando se responde bien dentro de este tiempo. Una vez al mes la pizarra pide al niño que teclee cinco números y suma su tiempo de tecleo de más. Sin cronometrar, la velocidad nunca frena un hecho.</translation>
    </message>
    <message>
        <source>After this much practice in a day (pauses over a minute not counted), the board tells the child that today&apos;s practice is done; the child may go on.</source>
        <translation>Tras tanta práctica en un día (sin contar pausas de más de un minuto), la pizarra le dice al niño que la práctica de hoy está hecha; el niño puede seguir.</translation>
    </message>
    <message>
        <source>Problems come only from the ticked tables of each operation the board offers. A number above a column ticks or unticks that table in every operation.</source>
        <translation>Los problemas salen solo de las tablas marcadas de cada operación que ofrece la pizarra. Un número sobre una columna marca o desmarca esa tabla en todas las operaciones.</translation>
    </message>
    <message>
        <source>Table %1 in every operation</source>
        <translation>Tabla del %1 en todas las operaciones</translation>
    </message>
    <message>
        <source>Ticks the table %1 in every operation, or unticks it when it is ticked everywhere</source>
        <translation>Marca la tabla del %1 en todas las operaciones, o la desmarca si está marcada en todas</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A table&apos;s check box for a screen reader: &quot;Multiply: 7&quot;.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Todas</translation>
    </message>
    <message>
        <source>%1: every table</source>
        <translation>%1: todas las tablas</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguna</translation>
    </message>
    <message>
        <source>%1: no table</source>
        <translation>%1: ninguna tabla</translation>
    </message>
    <message>
        <source>Tick at least one table of: %1.</source>
        <translation>Marque al menos una tabla de: %1.</translation>
    </message>
    <message>
        <source>Saves the practice; the board takes it at its next start</source>
        <translation>Guarda la práctica; la pizarra la toma en su próximo inicio</translation>
    </message>
</context>
<context>
    <name>ProgressPage</name>
    <message>
        <source>Addition</source>
        <translation>Suma</translation>
    </message>
    <message>
        <source>Subtraction (in the grid of the addition it undoes)</source>
        <translation>Resta (en la tabla de la suma que deshace)</translation>
    </message>
    <message>
        <source>Multiplication</source>
        <translation>Multiplicación</translation>
    </message>
    <message>
        <source>Division (in the grid of the multiplication it undoes)</source>
        <translation>División (en la tabla de la multiplicación que deshace)</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>No practice on this day.</source>
        <translation>Ese día no hubo práctica.</translation>
    </message>
    <message>
        <source>answers: %1, right: %2 %, median time: %3</source>
        <translation>respuestas: %1, correctas: %2 %, tiempo mediano: %3</translation>
    </message>
    <message>
        <source>Answers per week and known facts</source>
        <translation>Respuestas por semana y operaciones sabidas</translation>
    </message>
    <message>
        <source>Answers per week</source>
        <translation>Respuestas por semana</translation>
    </message>
    <message>
        <source>%1: never asked</source>
        <translation>%1: nunca preguntada</translation>
    </message>
    <message>
        <source> (answered %1)</source>
        <translation> (respondió %1)</translation>
    </message>
    <message>
        <source>; median time of the right answers %1</source>
        <translation>; tiempo mediano de las respuestas correctas %1</translation>
    </message>
    <message>
        <source>never asked</source>
        <translation>nunca preguntada</translation>
    </message>
    <message>
        <source>missed recently</source>
        <translation>fallada hace poco</translation>
    </message>
    <message>
        <source>learning</source>
        <translation>aprendiendo</translation>
    </message>
    <message>
        <source>known</source>
        <translation>sabida</translation>
    </message>
    <message>
        <source>known and quick</source>
        <translation>sabida y rápida</translation>
    </message>
    <message>
        <source>Progress - Chalkpad Pictures</source>
        <translation>Progreso - Imágenes de Chalkpad</translation>
    </message>
    <message>
        <source>C&amp;hild:</source>
        <translation>&amp;Niño:</translation>
    </message>
    <message>
        <source>3 seconds</source>
        <translation>3 segundos</translation>
    </message>
    <message>
        <source>6 seconds (young children)</source>
        <translation>6 segundos (niños pequeños)</translation>
    </message>
    <message>
        <source>&amp;Quick answer within:</source>
        <translation>Respuesta &amp;rápida en:</translation>
    </message>
    <message>
        <source>Save as P&amp;DF...</source>
        <translation>Guardar como P&amp;DF...</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Archivos PDF (*.pdf)</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Imprimir...</translation>
    </message>
    <message>
        <source>Point at a fact to see its answers.</source>
        <translation>Señale una operación para ver sus respuestas.</translation>
    </message>
    <message>
        <source>The days practised are in bold on a blue ground.</source>
        <translation>Los días de práctica están en negrita sobre fondo azul.</translation>
    </message>
    <message>
        <source>&amp;Facts</source>
        <translation>&amp;Operaciones</translation>
    </message>
    <message>
        <source>Da&amp;ys</source>
        <translation>Dí&amp;as</translation>
    </message>
    <message>
        <source>&amp;Over Time</source>
        <translation>&amp;Evolución</translation>
    </message>
    <message>
        <source>The learning record %1 could not be read: %2</source>
        <translation>No se pudo leer el registro de aprendizaje %1: %2</translation>
    </message>
    <message>
        <source>The learning record has no children yet.</source>
        <translation>El registro de aprendizaje aún no tiene niños.</translation>
    </message>
    <message>
        <source>%1&apos;s answers could not be read.</source>
        <translation>No se pudieron leer las respuestas de %1.</translation>
    </message>
    <message>
        <source>%1 has not answered any problem yet. The grids, the days and the curve appear here after the first practice on the board.</source>
        <translation>%1 aún no ha respondido ninguna operación. Las tablas, los días y la curva aparecerán aquí tras la primera práctica en la pizarra.</translation>
    </message>
    <message>
        <source>The report could not be saved: %1</source>
        <translation>No se pudo guardar el informe: %1</translation>
    </message>
    <message>
        <source>Progress of %1</source>
        <translation>Progreso de %1</translation>
    </message>
    <message>
        <source>%1 has not answered any problem yet.</source>
        <translation>%1 aún no ha respondido ninguna operación.</translation>
    </message>
    <message>
        <source>From %1 to %2</source>
        <translation>Del %1 al %2</translation>
    </message>
    <message>
        <source>cannot start the report</source>
        <translation>no se puede empezar el informe</translation>
    </message>
    <message>
        <source>cannot finish the report</source>
        <translation>no se puede terminar el informe</translation>
    </message>
    <message>
        <source>Chalkpad progress report</source>
        <translation>Informe de progreso de Chalkpad</translation>
    </message>
    <message>
        <source>Facts learnt this week: %1. Days practised this week: %2 of %3.</source>
        <translation>Operaciones aprendidas esta semana: %1. Días de práctica esta semana: %2 de %3.</translation>
    </message>
    <message>
        <source>Whether learnt facts stay known shows a week after they are learnt.</source>
        <translation>Si lo aprendido se mantiene se ve una semana después.</translation>
    </message>
    <message>
        <source>Still known a week after they were learnt: %1 of %2 facts.</source>
        <translation>Aún sabidas una semana después: %1 de %2 operaciones.</translation>
    </message>
    <message>
        <source>Quick: no time limit.</source>
        <translation>Rápido: sin límite de tiempo.</translation>
    </message>
    <message>
        <source>Quick: within %1, of which %2 typing.</source>
        <translation>Rápido: en %1, de ellos %2 para escribir.</translation>
    </message>
    <message>
        <source>Quick: within %1.</source>
        <translation>Rápido: en %1.</translation>
    </message>
    <message>
        <source>Each child&apos;s own time</source>
        <translation>El tiempo propio de cada niño</translation>
    </message>
    <message>
        <source>any time</source>
        <translation>cualquier tiempo</translation>
    </message>
    <message>
        <source>not chosen for practice</source>
        <translation>no elegida para practicar</translation>
    </message>
    <message>
        <source>Known: right at the first try in at least two of the last three times it was shown (a retry after a wrong answer does not count); quick: those two within %1.</source>
        <translation>Sabida: bien al primer intento en al menos dos de las tres últimas veces que salió (un nuevo intento tras una respuesta mal no cuenta); rápida: esas dos en %1 como mucho.</translation>
    </message>
    <message>
        <source>Rows: first number; columns: second number.</source>
        <translation>Filas: primer número; columnas: segundo número.</translation>
    </message>
    <message>
        <source>%1: known of the chosen facts (%)</source>
        <translation>%1: sabidas de las elegidas (%)</translation>
    </message>
    <message>
        <source>Answers</source>
        <translation>Respuestas</translation>
    </message>
    <message>
        <source>Known facts</source>
        <translation>Operaciones sabidas</translation>
    </message>
    <message>
        <source>%1: %2; first tries: %3, right: %4, wrong: %5</source>
        <translation>%1: %2; primeros intentos: %3, bien: %4, mal: %5</translation>
    </message>
    <message numerus="yes">
        <source>; then %n more answer(s) after a wrong one</source>
        <translation>
            <numerusform>; y %n respuesta más tras una mal</numerusform>
            <numerusform>; y %n respuestas más tras una mal</numerusform>
        </translation>
    </message>
    <message>
        <source>second number →</source>
        <translation>segundo número →</translation>
    </message>
    <message>
        <source>first number ↓</source>
        <translation>primer número ↓</translation>
    </message>
    <message>
        <source>the quick answer time</source>
        <translation>el tiempo de respuesta rápida</translation>
    </message>
    <message>
        <source>The last weeks</source>
        <translation>Las últimas semanas</translation>
    </message>
    <message>
        <source>Week from</source>
        <translation>Semana del</translation>
    </message>
    <message>
        <source>Days practised</source>
        <translation>Días de práctica</translation>
    </message>
    <message>
        <source>Facts known at the week&apos;s end</source>
        <translation>Operaciones sabidas al final de la semana</translation>
    </message>
    <message>
        <source>%1 – Chalkpad report – %2.pdf</source>
        <translation>%1 – Informe de Chalkpad – %2.pdf</translation>
    </message>
    <message>
        <source>Swatch: %1</source>
        <translation>Muestra: %1</translation>
    </message>
    <message>
        <source>Previous month</source>
        <translation>Mes anterior</translation>
    </message>
    <message>
        <source>Next month</source>
        <translation>Mes siguiente</translation>
    </message>
    <message>
        <source>Facts known and answers per week</source>
        <translation>Hechos sabidos y respuestas por semana</translation>
    </message>
    <message>
        <source>The same weeks are in the table beside the chart.</source>
        <translation>Las mismas semanas están en la tabla junto al gráfico.</translation>
    </message>
    <message>
        <source>Weeks</source>
        <translation>Semanas</translation>
    </message>
    <message>
        <source>Facts known</source>
        <translation>Hechos sabidos</translation>
    </message>
    <message>
        <source>Reading the record...</source>
        <translation>Leyendo el registro de aprendizaje...</translation>
    </message>
    <message>
        <source>reading...</source>
        <translation>leyendo...</translation>
    </message>
</context>
<context>
    <name>ProgressSummaryText</name>
    <message>
        <source>Addition</source>
        <translation>Suma</translation>
    </message>
    <message>
        <source>Subtraction</source>
        <translation>Resta</translation>
    </message>
    <message>
        <source>Multiplication</source>
        <translation>Multiplicación</translation>
    </message>
    <message>
        <source>Division</source>
        <translation>División</translation>
    </message>
    <message>
        <source>No answers yet.</source>
        <translation>Aún no hay respuestas.</translation>
    </message>
    <message numerus="yes">
        <source>%1 %2 of %n</source>
        <comment>an operation&apos;s known facts of those chosen</comment>
        <translation>
            <numerusform>%1 %2 de %n</numerusform>
            <numerusform>%1 %2 de %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Facts known of those chosen for practice: %1</source>
        <translation>Operaciones sabidas de las elegidas para practicar: %1</translation>
    </message>
    <message>
        <source>Work on: %1</source>
        <translation>Para practicar: %1</translation>
    </message>
    <message numerus="yes">
        <source>This week: practice on %n day(s), %1</source>
        <translation>
            <numerusform>Esta semana: práctica %n día, %1</numerusform>
            <numerusform>Esta semana: práctica %n días, %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n minuto</numerusform>
            <numerusform>%n minutos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecordsTool</name>
    <message>
        <source>there are %1 children (%2): name one with --child</source>
        <translation>hay %1 niños (%2): nombre uno con --child</translation>
    </message>
    <message>
        <source>no child is called &apos;%1&apos; (there are: %2)</source>
        <translation>ningún niño se llama «%1» (hay: %2)</translation>
    </message>
    <message>
        <source>cannot write to standard output</source>
        <translation>no se puede escribir en la salida estándar</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>no se puede escribir %1: %2</translation>
    </message>
    <message>
        <source>Chalkpad&apos;s learning record: every answer each child gave. Without options, lists the children.</source>
        <translation>El registro de aprendizaje de Chalkpad: cada respuesta de cada niño. Sin opciones, lista los niños.</translation>
    </message>
    <message>
        <source>Adds a child called NAME.</source>
        <translation>Añade un niño llamado NAME.</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>Writes a child&apos;s answers to FILE as CSV (- for standard output).</source>
        <translation>Escribe las respuestas de un niño en FILE como CSV (- para la salida estándar).</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>The child whose answers --csv writes (needed with several children).</source>
        <translation>El niño cuyas respuestas escribe --csv (necesario con varios niños).</translation>
    </message>
    <message>
        <source>--child goes with --csv</source>
        <translation>--child va con --csv</translation>
    </message>
    <message>
        <source>--add-child and --csv are two runs</source>
        <translation>--add-child y --csv son dos ejecuciones</translation>
    </message>
    <message>
        <source>--csv needs a file name</source>
        <translation>--csv necesita un nombre de archivo</translation>
    </message>
    <message>
        <source>Sets up the school&apos;s server named in the system-wide settings ([Records] Server=): its tables and who may read what. Run once by the administrator, as an account that owns the database.</source>
        <translation>Prepara el servidor de la escuela indicado en la configuración del sistema ([Records] Server=): sus tablas y quién puede leer qué. Lo ejecuta una vez el administrador, con una cuenta propietaria de la base de datos.</translation>
    </message>
    <message>
        <source>--setup-server goes alone</source>
        <translation>--setup-server va solo</translation>
    </message>
    <message>
        <source>no server is named: [Records] Server= in %1</source>
        <translation>no se indica ningún servidor: [Records] Server= en %1</translation>
    </message>
    <message>
        <source>With --pupils, puts those pupils in group GROUP (and no others); with --class-csv, writes the answers of its pupils only. A teacher&apos;s work: on the school&apos;s server when one is named, else on this account&apos;s record.</source>
        <translation>Con --pupils, pone a esos alumnos en el grupo GROUP (y a ningún otro); con --class-csv, escribe solo las respuestas de sus alumnos. Tarea del docente: en el servidor de la escuela si se indica uno, si no en el registro de aprendizaje de esta cuenta.</translation>
    </message>
    <message>
        <source>GROUP</source>
        <translation>GROUP</translation>
    </message>
    <message>
        <source>The pupils of the --group, by login name, separated by commas; &quot;&quot; removes the group.</source>
        <translation>Los alumnos del --group, por nombre de usuario, separados por comas; &quot;&quot; elimina el grupo.</translation>
    </message>
    <message>
        <source>NAMES</source>
        <translation>NAMES</translation>
    </message>
    <message>
        <source>Lists the groups and their pupils.</source>
        <translation>Muestra los grupos y sus alumnos.</translation>
    </message>
    <message>
        <source>Writes the answers of the class (or of a --group) to FILE as CSV, oldest first (- for standard output).</source>
        <translation>Escribe las respuestas de la clase (o de un --group) en FILE como CSV, las más antiguas primero (- para la salida estándar).</translation>
    </message>
    <message>
        <source>the class&apos;s options and a child&apos;s are two runs</source>
        <translation>las opciones de la clase y las de un niño van en dos ejecuciones</translation>
    </message>
    <message>
        <source>--pupils goes with --group</source>
        <translation>--pupils va con --group</translation>
    </message>
    <message>
        <source>--group needs a name</source>
        <translation>--group necesita un nombre</translation>
    </message>
    <message>
        <source>--group goes with either --pupils or --class-csv</source>
        <translation>--group va con --pupils o con --class-csv</translation>
    </message>
    <message>
        <source>--groups goes alone</source>
        <translation>--groups va solo</translation>
    </message>
    <message>
        <source>--class-csv needs a file name</source>
        <translation>--class-csv necesita un nombre de archivo</translation>
    </message>
    <message>
        <source>%1: %2 answers in %3</source>
        <translation>%1: %2 respuestas en %3</translation>
    </message>
    <message>
        <source>no child is called &apos;%1&apos;</source>
        <translation>ningún niño se llama «%1»</translation>
    </message>
    <message>
        <source>--erase-child asks first; add --yes where nobody can answer</source>
        <translation>--erase-child pregunta primero; añada --yes donde nadie pueda responder</translation>
    </message>
    <message>
        <source>Erase %1 and everything kept about them? This cannot be undone. [y/N]</source>
        <translation>¿Borrar a %1 y todo lo que se guarda de esa persona? No se puede deshacer. [y/N]</translation>
    </message>
    <message>
        <source>no retention period is set: [Records] KeepDays= in %1</source>
        <translation>no hay plazo de conservación: [Records] KeepDays= en %1</translation>
    </message>
    <message>
        <source>%1: answers kept from %2 on; %3 older answers and %4 sessions deleted, the summaries of %5 children rebuilt</source>
        <translation>%1: respuestas conservadas desde el %2; %3 respuestas más antiguas y %4 sesiones borradas, los resúmenes de %5 niños reconstruidos</translation>
    </message>
    <message>
        <source>Makes the pupils, teachers and groups of the school&apos;s OneRoster CSV roster at PATH (a folder or a zip): on the school&apos;s server, run by its administrator; else children and groups in this account&apos;s record.</source>
        <translation>Crea los alumnos, los profesores y los grupos de la lista OneRoster CSV de la escuela en PATH (una carpeta o un zip): en el servidor de la escuela, ejecutado por su administrador; si no, niños y grupos en el registro de esta cuenta.</translation>
    </message>
    <message>
        <source>PATH</source>
        <translation>PATH</translation>
    </message>
    <message>
        <source>With --roster: reports the same, changes nothing.</source>
        <translation>Con --roster: informa lo mismo, no cambia nada.</translation>
    </message>
    <message>
        <source>Writes everything kept about the child NAME into the folder DIR: CSV files and child.json.</source>
        <translation>Escribe todo lo que se guarda sobre el niño NAME en la carpeta DIR: archivos CSV y child.json.</translation>
    </message>
    <message>
        <source>Erases the child NAME everywhere: this account&apos;s record and their options, and the school&apos;s server when one is named. Asks first.</source>
        <translation>Borra al niño NAME en todas partes: el registro de esta cuenta y sus opciones, y el servidor de la escuela si hay uno. Pregunta primero.</translation>
    </message>
    <message>
        <source>With --erase-child: does not ask.</source>
        <translation>Con --erase-child: no pregunta.</translation>
    </message>
    <message>
        <source>Deletes the answers older than [Records] KeepDays= of the system-wide settings, from the school&apos;s server when one is named.</source>
        <translation>Borra las respuestas más antiguas que [Records] KeepDays= de la configuración del sistema, en el servidor de la escuela si hay uno.</translation>
    </message>
    <message>
        <source>DIR</source>
        <translation>DIR</translation>
    </message>
    <message>
        <source>The folder --export-child writes into.</source>
        <translation>La carpeta en la que escribe --export-child.</translation>
    </message>
    <message>
        <source>--export-child takes a NAME and a DIR</source>
        <translation>--export-child necesita un NAME y un DIR</translation>
    </message>
    <message>
        <source>--dry-run goes with --roster</source>
        <translation>--dry-run va con --roster</translation>
    </message>
    <message>
        <source>--yes goes with --erase-child</source>
        <translation>--yes va con --erase-child</translation>
    </message>
    <message>
        <source>--roster, --export-child, --erase-child and --purge go alone</source>
        <translation>--roster, --export-child, --erase-child y --purge van solos</translation>
    </message>
</context>
<context>
    <name>SlotButton</name>
    <message>
        <source>(no text)</source>
        <translation>(sin texto)</translation>
    </message>
</context>
<context>
    <name>Speech</name>
    <message>
        <source>To hear the problems, install speech-dispatcher, espeak-ng and qt6-speech-speechd-plugin.</source>
        <translation>Para oír las operaciones, instale speech-dispatcher, espeak-ng y qt6-speech-speechd-plugin.</translation>
    </message>
</context>
<context>
    <name>SpokenWords</name>
    <message>
        <source>en</source>
        <comment>language code of the number words</comment>
        <extracomment>The language whose rules say the numbers aloud: en, de, fr or es.</extracomment>
        <translation>es</translation>
    </message>
    <message>
        <source>%1 plus %2</source>
        <translation>%1 más %2</translation>
    </message>
    <message>
        <source>%1 minus %2</source>
        <translation>%1 menos %2</translation>
    </message>
    <message>
        <source>%1 times %2</source>
        <translation>%1 por %2</translation>
    </message>
    <message>
        <source>%1 divided by %2</source>
        <translation>%1 entre %2</translation>
    </message>
</context>
</TS>
