<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Alarm</name>
    <message>
        <source>Crystal %1 failed: no frequency while the other sensors read</source>
        <translation>Quarz %1 ausgefallen: keine Frequenz, während die anderen Sensoren messen</translation>
    </message>
    <message>
        <source>Crystal %1 failed: %2 Hz, outside %3 to %4 MHz</source>
        <translation>Quarz %1 ausgefallen: %2 Hz, außerhalb von %3 bis %4 MHz</translation>
    </message>
    <message>
        <source>Crystal %1 low: %2 % of its life left</source>
        <translation>Quarz %1 fast verbraucht: noch %2 % seiner Lebensdauer</translation>
    </message>
    <message>
        <source>Rate high: %1 A/s, above %2 A/s for %3 s</source>
        <translation>Rate zu hoch: %1 Å/s, über %2 Å/s seit %3 s</translation>
    </message>
    <message>
        <source>Rate low: %1 A/s, below %2 A/s for %3 s</source>
        <translation>Rate zu niedrig: %1 Å/s, unter %2 Å/s seit %3 s</translation>
    </message>
    <message>
        <source>Final thickness reached: %1 kA of %2 kA</source>
        <translation>Endschichtdicke erreicht: %1 kÅ von %2 kÅ</translation>
    </message>
    <message>
        <source>Link lost during the run</source>
        <translation>Verbindung während des Laufs verloren</translation>
    </message>
    <message>
        <source>Writing failed: %1</source>
        <translation>Schreiben fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Disk low: %1 MB free, less than %2 MB</source>
        <translation>Speicherplatz knapp: %1 MB frei, weniger als %2 MB</translation>
    </message>
    <message>
        <source>raised</source>
        <translation>ausgelöst</translation>
    </message>
    <message>
        <source>cleared</source>
        <translation>behoben</translation>
    </message>
    <message>
        <source>acknowledged</source>
        <translation>quittiert</translation>
    </message>
    <message>
        <source>escalated</source>
        <translation>eskaliert</translation>
    </message>
</context>
<context>
    <name>AlarmBanner</name>
    <message>
        <source>Acknowledged</source>
        <translation>Quittiert</translation>
    </message>
    <message>
        <source>ALARM</source>
        <translation>ALARM</translation>
    </message>
    <message>
        <source>Cleared</source>
        <translation>Behoben</translation>
    </message>
    <message>
        <source>raised %1</source>
        <translation>ausgelöst %1</translation>
    </message>
    <message>
        <source>, cleared %1</source>
        <translation>, behoben %1</translation>
    </message>
    <message>
        <source>, escalated</source>
        <translation>, eskaliert</translation>
    </message>
    <message>
        <source>1 alarm</source>
        <translation>1 Alarm</translation>
    </message>
    <message>
        <source>%1 alarms</source>
        <translation>%1 Alarme</translation>
    </message>
    <message>
        <source>Acknowledge &amp;all (Ctrl+K)</source>
        <translation>&amp;Alle quittieren (Strg+K)</translation>
    </message>
    <message>
        <source>Acknowledge</source>
        <translation>Quittieren</translation>
    </message>
</context>
<context>
    <name>AlarmWatch</name>
    <message>
        <source>Tamrix Comm alarm</source>
        <translation>Tamrix Comm – Alarm</translation>
    </message>
</context>
<context>
    <name>BrokerProbe</name>
    <message>
        <source>No answer from %1 within %2 s.</source>
        <translation>Keine Antwort von %1 innerhalb von %2 s.</translation>
    </message>
    <message>
        <source>without a user name</source>
        <translation>ohne Benutzernamen</translation>
    </message>
    <message>
        <source>as &quot;%1&quot;</source>
        <translation>als „%1“</translation>
    </message>
    <message>
        <source>Connected to %1%2 %3. Publishing goes to %4/status, %4/reading, %4/run and %4/film.</source>
        <translation>Verbunden mit %1%2 %3. Veröffentlicht wird unter %4/status, %4/reading, %4/run und %4/film.</translation>
    </message>
    <message>
        <source> over TLS</source>
        <translation> über TLS</translation>
    </message>
    <message>
        <source>No connection to %1: %2.</source>
        <translation>Keine Verbindung zu %1: %2.</translation>
    </message>
    <message>
        <source>Not tried: %1.</source>
        <translation>Nicht versucht: %1.</translation>
    </message>
</context>
<context>
    <name>BrokerState</name>
    <message>
        <source>, queueing %1</source>
        <translation>, %1 in der Warteschlange</translation>
    </message>
    <message>
        <source>, %1 reading dropped</source>
        <translation>, %1 Messwert verworfen</translation>
    </message>
    <message>
        <source>, %1 readings dropped</source>
        <translation>, %1 Messwerte verworfen</translation>
    </message>
    <message>
        <source>Broker: not publishing</source>
        <translation>Broker: keine Veröffentlichung</translation>
    </message>
    <message>
        <source>Broker: connecting</source>
        <translation>Broker: verbindet</translation>
    </message>
    <message>
        <source>Broker: connected</source>
        <translation>Broker: verbunden</translation>
    </message>
    <message>
        <source>Broker: away</source>
        <translation>Broker: nicht erreichbar</translation>
    </message>
    <message>
        <source>Connecting to %1</source>
        <translation>Verbindung zu %1 wird aufgebaut</translation>
    </message>
    <message>
        <source>Publishing to %1</source>
        <translation>Veröffentlichung an %1</translation>
    </message>
    <message>
        <source>%1 is not reached: %2. Trying again.</source>
        <translation>%1 nicht erreicht: %2. Neuer Versuch folgt.</translation>
    </message>
</context>
<context>
    <name>CErrHandler</name>
    <message>
        <source>Non Fatal Error:
</source>
        <translation>Nicht schwerwiegender Fehler:
</translation>
    </message>
    <message>
        <source>The following error has occurred in procedure: 
%1 on line %2
Error (%3) %4</source>
        <translation>In der Prozedur ist folgender Fehler aufgetreten: 
%1 in Zeile %2
Fehler (%3) %4</translation>
    </message>
</context>
<context>
    <name>Chart</name>
    <message>
        <source>Average Rate (A/s)</source>
        <translation>Mittlere Rate (Å/s)</translation>
    </message>
    <message>
        <source>Sensor Rates (A/s)</source>
        <translation>Sensorraten (Å/s)</translation>
    </message>
    <message>
        <source>Average Thickness (kA)</source>
        <translation>Mittlere Schichtdicke (kÅ)</translation>
    </message>
    <message>
        <source>Sensor Thickness (kA)</source>
        <translation>Sensor-Schichtdicke (kÅ)</translation>
    </message>
    <message>
        <source>Average Rate</source>
        <translation>Mittlere Rate</translation>
    </message>
    <message>
        <source>Average Thickness</source>
        <translation>Mittlere Schichtdicke</translation>
    </message>
    <message>
        <source>Elapsed Time (h:mm:ss)</source>
        <translation>Verstrichene Zeit (h:mm:ss)</translation>
    </message>
    <message>
        <source>Elapsed Time (s)</source>
        <translation>Verstrichene Zeit (s)</translation>
    </message>
    <message>
        <source>Sensor %1</source>
        <translation>Sensor %1</translation>
    </message>
</context>
<context>
    <name>ChartComponent</name>
    <message>
        <source>Series Colour</source>
        <translation>Farbe der Datenreihe</translation>
    </message>
    <message>
        <source>Save Image…</source>
        <translation>Bild speichern…</translation>
    </message>
    <message>
        <source>Copy Data</source>
        <translation>Daten kopieren</translation>
    </message>
    <message>
        <source>Save Image</source>
        <translation>Bild speichern</translation>
    </message>
    <message>
        <source>PNG image (*.png);;PDF document (*.pdf)</source>
        <translation>PNG-Bild (*.png);;PDF-Dokument (*.pdf)</translation>
    </message>
    <message>
        <source>The image was not saved: the file name must end in .png or .pdf.</source>
        <translation>Das Bild wurde nicht gespeichert: Der Dateiname muss auf .png oder .pdf enden.</translation>
    </message>
    <message>
        <source>The image could not be saved to %1.</source>
        <translation>Das Bild konnte nicht unter %1 gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>ChartEditor</name>
    <message>
        <source>Chart Settings</source>
        <translation>Diagrammeinstellungen</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Diagramm</translation>
    </message>
    <message>
        <source>Above the plot</source>
        <translation>Über dem Diagramm</translation>
    </message>
    <message>
        <source>Below the plot</source>
        <translation>Unter dem Diagramm</translation>
    </message>
    <message>
        <source>Line width</source>
        <translation>Linienbreite</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>Legend</source>
        <translation>Legende</translation>
    </message>
    <message>
        <source>X Axis (seconds)</source>
        <translation>X-Achse (Sekunden)</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Grid spacing</source>
        <translation>Gitterabstand</translation>
    </message>
    <message>
        <source>Grid lines</source>
        <translation>Gitterlinien</translation>
    </message>
    <message>
        <source>Label spacing</source>
        <translation>Beschriftungsabstand</translation>
    </message>
    <message>
        <source>Tick spacing</source>
        <translation>Teilstrichabstand</translation>
    </message>
    <message>
        <source>Y Axis</source>
        <translation>Y-Achse</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>Datenreihen</translation>
    </message>
</context>
<context>
    <name>CrystalLifeBar</name>
    <message>
        <source>Crystal life %1</source>
        <translation>Quarz-Lebensdauer %1</translation>
    </message>
    <message>
        <source>Crystal %1: %2 of its life left</source>
        <translation>Quarz %1: noch %2 seiner Lebensdauer</translation>
    </message>
</context>
<context>
    <name>DataLog</name>
    <message>
        <source>Log file size is %1. Delete?</source>
        <translation>Die Protokolldatei ist %1 groß. Löschen?</translation>
    </message>
    <message>
        <source>Error: %1. %2</source>
        <translation>Fehler: %1. %2</translation>
    </message>
</context>
<context>
    <name>FilmCsv</name>
    <message>
        <source>the file is not UTF-8 text</source>
        <translation>die Datei ist kein UTF-8-Text</translation>
    </message>
    <message>
        <source>text after the closing quote of a field</source>
        <translation>Text nach dem schließenden Anführungszeichen eines Feldes</translation>
    </message>
    <message>
        <source>a quote that is never closed</source>
        <translation>ein Anführungszeichen, das nie geschlossen wird</translation>
    </message>
</context>
<context>
    <name>FilmEditor</name>
    <message>
        <source>Density</source>
        <translation>Dichte</translation>
    </message>
    <message>
        <source>Tooling</source>
        <translation>Tooling-Faktor</translation>
    </message>
    <message>
        <source>Z Factor</source>
        <translation>Z-Faktor</translation>
    </message>
    <message>
        <source>Final Thickness</source>
        <translation>Endschichtdicke</translation>
    </message>
    <message>
        <source>Thick SetPt</source>
        <translation>Dicke-Sollwert</translation>
    </message>
    <message>
        <source>Film Name</source>
        <translation>Filmname</translation>
    </message>
    <message>
        <source>Save Uploaded Data to a database?</source>
        <translation>Hochgeladene Daten in einer Datenbank speichern?</translation>
    </message>
    <message>
        <source>Films</source>
        <translation>Filme</translation>
    </message>
    <message>
        <source>Films - [</source>
        <translation>Filme - [</translation>
    </message>
    <message>
        <source>Enter new material name:</source>
        <translation>Neuen Materialnamen eingeben:</translation>
    </message>
    <message>
        <source>New Material</source>
        <translation>Neues Material</translation>
    </message>
    <message>
        <source>Duplicate name. Select another name for Material</source>
        <translation>Name bereits vergeben. Bitte einen anderen Namen für das Material wählen</translation>
    </message>
    <message>
        <source>Material Name already Exists!</source>
        <translation>Materialname existiert bereits!</translation>
    </message>
    <message>
        <source>Enter new film name:</source>
        <translation>Neuen Filmnamen eingeben:</translation>
    </message>
    <message>
        <source>New Film</source>
        <translation>Neuer Film</translation>
    </message>
    <message>
        <source>Duplicate name. Select another name for Film</source>
        <translation>Name bereits vergeben. Bitte einen anderen Namen für den Film wählen</translation>
    </message>
    <message>
        <source>Film Name already Exists!</source>
        <translation>Filmname existiert bereits!</translation>
    </message>
    <message>
        <source>Delete the film %1 from the database?</source>
        <translation>Den Film %1 aus der Datenbank löschen?</translation>
    </message>
    <message>
        <source>Delete the %1 selected films from the database?</source>
        <translation>Die %1 gewählten Filme aus der Datenbank löschen?</translation>
    </message>
    <message>
        <source>Delete Film</source>
        <translation>Film löschen</translation>
    </message>
    <message>
        <source>Reset the instrument to its defaults?</source>
        <translation>Das Gerät auf seine Standardwerte zurücksetzen?</translation>
    </message>
    <message>
        <source>The instrument was reset to its defaults.</source>
        <translation>Das Gerät wurde auf seine Standardwerte zurückgesetzt.</translation>
    </message>
    <message>
        <source>The instrument was not reset to its defaults: %1</source>
        <translation>Das Gerät wurde nicht auf seine Standardwerte zurückgesetzt: %1</translation>
    </message>
    <message>
        <source>DB Files (*.mdb)</source>
        <translation>DB-Dateien (*.mdb)</translation>
    </message>
    <message>
        <source>Open Database</source>
        <translation>Datenbank öffnen</translation>
    </message>
    <message>
        <source>Save As Database</source>
        <translation>Datenbank speichern unter</translation>
    </message>
    <message>
        <source>The film database &quot;%1&quot; could not be created: %2.</source>
        <translation>Die Filmdatenbank „%1“ konnte nicht angelegt werden: %2.</translation>
    </message>
    <message>
        <source>The film database could not be saved as &quot;%1&quot;: %2.</source>
        <translation>Die Filmdatenbank konnte nicht als „%1“ gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>Film database error: </source>
        <translation>Fehler der Filmdatenbank: </translation>
    </message>
</context>
<context>
    <name>FilmExchange</name>
    <message>
        <source>CSV Files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>Export Films</source>
        <translation>Filme exportieren</translation>
    </message>
    <message>
        <source>Import Films</source>
        <translation>Filme importieren</translation>
    </message>
    <message>
        <source>No film database is open, so there are no films to export.</source>
        <translation>Es ist keine Filmdatenbank geöffnet, daher gibt es keine Filme zu exportieren.</translation>
    </message>
    <message>
        <source>The films could not be written to &quot;%1&quot;: %2.</source>
        <translation>Die Filme konnten nicht in „%1“ geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>%1 films were exported to &quot;%2&quot;.</source>
        <translation>%1 Filme wurden nach „%2“ exportiert.</translation>
    </message>
    <message>
        <source>1 film was exported to &quot;%1&quot;.</source>
        <translation>1 Film wurde nach „%1“ exportiert.</translation>
    </message>
    <message>
        <source>Nothing was imported: &quot;%1&quot; could not be read (%2).</source>
        <translation>Nichts wurde importiert: „%1“ konnte nicht gelesen werden (%2).</translation>
    </message>
    <message>
        <source>Nothing was imported from &quot;%1&quot;: %2 (line %3).</source>
        <translation>Aus „%1“ wurde nichts importiert: %2 (Zeile %3).</translation>
    </message>
    <message>
        <source>Nothing was imported from &quot;%1&quot;: its first line must be a header row naming the fields, FilmName among them.</source>
        <translation>Aus „%1“ wurde nichts importiert: Die erste Zeile muss eine Kopfzeile sein, die die Felder benennt, darunter FilmName.</translation>
    </message>
    <message>
        <source>Importing Films</source>
        <translation>Filme werden importiert</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>The import was cancelled: nothing was imported from &quot;%1&quot;.</source>
        <translation>Der Import wurde abgebrochen: Aus „%1“ wurde nichts importiert.</translation>
    </message>
    <message>
        <source>
No film was imported.</source>
        <translation>
Kein Film wurde importiert.</translation>
    </message>
    <message>
        <source>%1 films were imported from &quot;%2&quot;.</source>
        <translation>%1 Filme wurden aus „%2“ importiert.</translation>
    </message>
    <message>
        <source>1 film was imported from &quot;%1&quot;.</source>
        <translation>1 Film wurde aus „%1“ importiert.</translation>
    </message>
    <message>
        <source>

%1 rows were refused:
</source>
        <translation>

%1 Zeilen wurden abgelehnt:
</translation>
    </message>
    <message>
        <source>

1 row was refused:
</source>
        <translation>

1 Zeile wurde abgelehnt:
</translation>
    </message>
    <message>
        <source>
... and %1 more.</source>
        <translation>
... und %1 weitere.</translation>
    </message>
    <message>
        <source>it has %1 fields, the header %2</source>
        <translation>sie hat %1 Felder, die Kopfzeile %2</translation>
    </message>
    <message>
        <source>it has no film name</source>
        <translation>sie hat keinen Filmnamen</translation>
    </message>
    <message>
        <source>the film name &quot;%1&quot; is longer than %2 characters</source>
        <translation>der Filmname „%1“ ist länger als %2 Zeichen</translation>
    </message>
    <message>
        <source>UnitFilm and NewFilm cannot be used for film names</source>
        <translation>UnitFilm und NewFilm können nicht als Filmnamen verwendet werden</translation>
    </message>
    <message>
        <source>the film name &quot;%1&quot; contains a control character, which cannot be sent to the instrument</source>
        <translation>der Filmname „%1“ enthält ein Steuerzeichen, das nicht an das Gerät gesendet werden kann</translation>
    </message>
    <message>
        <source>the film name &quot;%1&quot; contains &quot;!&quot;, which cannot be sent to the instrument</source>
        <translation>der Filmname „%1“ enthält „!“, das nicht an das Gerät gesendet werden kann</translation>
    </message>
    <message>
        <source>a film named &quot;%1&quot; exists already</source>
        <translation>ein Film namens „%1“ existiert bereits</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; is not a number</source>
        <translation>%1 „%2“ ist keine Zahl</translation>
    </message>
    <message>
        <source>the material name &quot;%1&quot; is longer than %2 characters</source>
        <translation>der Materialname „%1“ ist länger als %2 Zeichen</translation>
    </message>
    <message>
        <source>the material %1 has density %2 and Z-factor %3 here</source>
        <translation>das Material %1 hat hier die Dichte %2 und den Z-Faktor %3</translation>
    </message>
</context>
<context>
    <name>FilmRules</name>
    <message>
        <source>A film name cannot contain control characters (%1): the
instrument could not receive it. Please select another name.</source>
        <translation>Ein Filmname darf keine Steuerzeichen (%1) enthalten: Das
Gerät könnte ihn nicht empfangen. Bitte einen anderen Namen wählen.</translation>
    </message>
    <message>
        <source>A film name cannot contain &quot;!&quot;: the instrument could
not receive it. Please select another name.</source>
        <translation>Ein Filmname darf kein „!“ enthalten: Das Gerät könnte
ihn nicht empfangen. Bitte einen anderen Namen wählen.</translation>
    </message>
    <message>
        <source>Invalid Film Name!</source>
        <translation>Ungültiger Filmname!</translation>
    </message>
    <message>
        <source>UnitFilm and NewFilm cannot be used for
film names. Please select another name.</source>
        <translation>UnitFilm und NewFilm können nicht als
Filmnamen verwendet werden. Bitte einen anderen Namen wählen.</translation>
    </message>
</context>
<context>
    <name>FilmStore</name>
    <message>
        <source>the SQLite driver of Qt is not installed</source>
        <translation>der SQLite-Treiber von Qt ist nicht installiert</translation>
    </message>
    <message>
        <source>the SQLite driver of Qt gave no connection handle</source>
        <translation>der SQLite-Treiber von Qt lieferte kein Verbindungs-Handle</translation>
    </message>
    <message>
        <source>a statement took longer than %1 s and was stopped (%2)</source>
        <translation>eine Anweisung dauerte länger als %1 s und wurde abgebrochen (%2)</translation>
    </message>
    <message>
        <source>no database is open</source>
        <translation>keine Datenbank ist geöffnet</translation>
    </message>
    <message>
        <source>table %1</source>
        <translation>Tabelle %1</translation>
    </message>
    <message>
        <source>its %1 is a view, not a table</source>
        <translation>ihr %1 ist eine Sicht, keine Tabelle</translation>
    </message>
    <message>
        <source>its %1 is a %2 table, not an ordinary one</source>
        <translation>ihre Tabelle %1 ist eine %2-Tabelle, keine gewöhnliche</translation>
    </message>
    <message>
        <source>its %1 table is a WITHOUT ROWID table</source>
        <translation>ihre Tabelle %1 ist eine WITHOUT-ROWID-Tabelle</translation>
    </message>
    <message>
        <source>its %1 table has columns named rowid, _rowid_ and oid, which hide the key of its rows</source>
        <translation>ihre Tabelle %1 hat Spalten namens rowid, _rowid_ und oid, die den Schlüssel ihrer Zeilen verdecken</translation>
    </message>
    <message>
        <source>it has a trigger (%1) on its %2 table</source>
        <translation>sie hat einen Trigger (%1) auf ihrer Tabelle %2</translation>
    </message>
    <message>
        <source>its Film table has no FilmNum column, and no PRIMARYKEY index by which a file of the older layout is converted</source>
        <translation>ihre Tabelle Film hat keine Spalte FilmNum und keinen Index PRIMARYKEY, über den eine Datei des älteren Aufbaus umgewandelt wird</translation>
    </message>
    <message>
        <source>it cannot be read (%1)</source>
        <translation>sie kann nicht gelesen werden (%1)</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>die Datei ist leer</translation>
    </message>
    <message>
        <source>it is a Microsoft Access (Jet) database, which this program cannot read; its films have to be entered again or imported</source>
        <translation>sie ist eine Microsoft-Access-Datenbank (Jet), die dieses Programm nicht lesen kann; ihre Filme müssen neu eingegeben oder importiert werden</translation>
    </message>
    <message>
        <source>it is not a database file</source>
        <translation>sie ist keine Datenbankdatei</translation>
    </message>
    <message>
        <source>it is in use by another program, which holds it locked (%1)</source>
        <translation>sie wird von einem anderen Programm benutzt, das sie gesperrt hält (%1)</translation>
    </message>
    <message>
        <source>the database is damaged (%1)</source>
        <translation>die Datenbank ist beschädigt (%1)</translation>
    </message>
    <message>
        <source>it is a database without the film tables (no %1)</source>
        <translation>sie ist eine Datenbank ohne die Filmtabellen (keine %1)</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is not a film database of Tamrix Comm: %2.
It was not opened and has not been changed.</source>
        <translation>Die Datei „%1“ ist keine Filmdatenbank von Tamrix Comm: %2.
Sie wurde nicht geöffnet und nicht verändert.</translation>
    </message>
    <message>
        <source>The film database &quot;%1&quot; is in use by another program, which holds it locked. Close it there and open the file again.
It was not opened and has not been changed.</source>
        <translation>Die Filmdatenbank „%1“ wird von einem anderen Programm benutzt, das sie gesperrt hält. Schließen Sie sie dort und öffnen Sie die Datei erneut.
Sie wurde nicht geöffnet und nicht verändert.</translation>
    </message>
    <message>
        <source>the file exists already</source>
        <translation>die Datei existiert bereits</translation>
    </message>
</context>
<context>
    <name>FilmTransfer</name>
    <message>
        <source>No film was written to the instrument.</source>
        <translation>Kein Film wurde in das Gerät geschrieben.</translation>
    </message>
    <message>
        <source>%1 %2 written to the instrument, %3 %4.</source>
        <translation>%1 %2 in das Gerät geschrieben, %3 %4.</translation>
    </message>
    <message>
        <source>film was</source>
        <translation>Film wurde</translation>
    </message>
    <message>
        <source>films were</source>
        <translation>Filme wurden</translation>
    </message>
    <message>
        <source>
Not written: %1 %2.</source>
        <translation>
Nicht geschrieben: %1 %2.</translation>
    </message>
    <message>
        <source>Get Film Error: </source>
        <translation>Fehler beim Lesen des Films: </translation>
    </message>
    <message>
        <source>The upload could not start: the film database could not be copied to &quot;%1&quot;: %2.</source>
        <translation>Das Hochladen konnte nicht beginnen: Die Filmdatenbank konnte nicht nach „%1“ kopiert werden: %2.</translation>
    </message>
    <message>
        <source>Reading Tamrix Films</source>
        <translation>Filme des Tamrix werden gelesen</translation>
    </message>
    <message>
        <source>Error reading Film number %1</source>
        <translation>Fehler beim Lesen von Film Nummer %1</translation>
    </message>
    <message>
        <source>Upload Error!</source>
        <translation>Fehler beim Hochladen!</translation>
    </message>
    <message>
        <source>Write 1 film to position 1 of the instrument, replacing the film there?</source>
        <translation>1 Film auf Platz 1 des Geräts schreiben und den dortigen Film ersetzen?</translation>
    </message>
    <message>
        <source>Write %1 films to positions 1–%1 of the instrument, replacing the films there?</source>
        <translation>%1 Filme auf die Plätze 1–%1 des Geräts schreiben und die dortigen Filme ersetzen?</translation>
    </message>
    <message>
        <source>Please close shutter before downloading films.</source>
        <translation>Bitte vor dem Übertragen der Filme die Blende schließen.</translation>
    </message>
    <message>
        <source>Shutter is opened!</source>
        <translation>Blende ist offen!</translation>
    </message>
    <message>
        <source>Writing Tamrix Films</source>
        <translation>Filme werden in das Tamrix geschrieben</translation>
    </message>
    <message>
        <source>Film Name for film #%1 = %2.
The Film Name is longer than %3 characters, so this film was not written.</source>
        <translation>Filmname für Film Nr. %1 = %2.
Der Filmname ist länger als %3 Zeichen, daher wurde dieser Film nicht geschrieben.</translation>
    </message>
    <message>
        <source>Film Name for film #%1 = %2.
The Film Name cannot contain %3, so this film was not written.</source>
        <translation>Filmname für Film Nr. %1 = %2.
Der Filmname darf kein(e) %3 enthalten, daher wurde dieser Film nicht geschrieben.</translation>
    </message>
    <message>
        <source>control characters</source>
        <translation>Steuerzeichen</translation>
    </message>
    <message>
        <source>its %1 &quot;%2&quot; is not a number</source>
        <translation>sein Wert %1 „%2“ ist keine Zahl</translation>
    </message>
    <message>
        <source>its %1 is not a number</source>
        <translation>sein Wert %1 ist keine Zahl</translation>
    </message>
    <message>
        <source>Film #%1 (%2) was not written: %3.</source>
        <translation>Film Nr. %1 (%2) wurde nicht geschrieben: %3.</translation>
    </message>
    <message>
        <source>position</source>
        <translation>Platz</translation>
    </message>
    <message>
        <source>positions</source>
        <translation>Plätze</translation>
    </message>
</context>
<context>
    <name>FilmVerify</name>
    <message>
        <source>Verifying Tamrix Films</source>
        <translation>Tamrix-Filme werden geprüft</translation>
    </message>
</context>
<context>
    <name>HelpBrowser</name>
    <message>
        <source>The help file &quot;%1&quot; cannot be found.</source>
        <translation>Die Hilfedatei „%1“ wurde nicht gefunden.</translation>
    </message>
</context>
<context>
    <name>LabArchive</name>
    <message>
        <source>lab database &quot;%1&quot; at %2:%3</source>
        <translation>Labordatenbank „%1“ auf %2:%3</translation>
    </message>
    <message>
        <source>Qt&apos;s PostgreSQL driver (QPSQL) is not installed</source>
        <translation>der PostgreSQL-Treiber von Qt (QPSQL) ist nicht installiert</translation>
    </message>
    <message>
        <source>The %1 refused the login of &quot;%2&quot;: %3. The runs wait in the run archive and are sent once it can be used; it is tried again meanwhile.</source>
        <translation>Die %1 hat die Anmeldung von „%2“ abgelehnt: %3. Die Läufe warten im Laufarchiv und werden gesendet, sobald sie verwendet werden kann; bis dahin wird es weiter versucht.</translation>
    </message>
    <message>
        <source>The %1 could not be reached over TLS, as its certificate did not pass the check against the system&apos;s certificate authorities: %2. The runs wait in the run archive and are sent once it can be used; it is tried again meanwhile.</source>
        <translation>Die %1 war über TLS nicht erreichbar, da ihr Zertifikat die Prüfung gegen die Zertifizierungsstellen des Systems nicht bestanden hat: %2. Die Läufe warten im Laufarchiv und werden gesendet, sobald sie verwendet werden kann; bis dahin wird es weiter versucht.</translation>
    </message>
    <message>
        <source>The runs could not be sent to the %1: %2. The runs wait in the run archive and are sent once it can be used; it is tried again meanwhile.</source>
        <translation>Die Läufe konnten nicht an die %1 gesendet werden: %2. Die Läufe warten im Laufarchiv und werden gesendet, sobald sie verwendet werden kann; bis dahin wird es weiter versucht.</translation>
    </message>
    <message>
        <source>The %1 cannot be read: %2.</source>
        <translation>Die %1 kann nicht gelesen werden: %2.</translation>
    </message>
</context>
<context>
    <name>Link</name>
    <message>
        <source>Instrument not found.</source>
        <translation>Gerät nicht gefunden.</translation>
    </message>
    <message>
        <source>Comm Port %1 not available.</source>
        <translation>Schnittstelle COM%1 nicht verfügbar.</translation>
    </message>
</context>
<context>
    <name>LinkReason</name>
    <message>
        <source>connection refused by %1</source>
        <translation>Verbindung von %1 abgelehnt</translation>
    </message>
    <message>
        <source>no host called %1</source>
        <translation>kein Rechner namens %1</translation>
    </message>
    <message>
        <source>cannot connect to %1: %2</source>
        <translation>keine Verbindung zu %1: %2</translation>
    </message>
    <message>
        <source>no answer from %1 within a second</source>
        <translation>keine Antwort von %1 binnen einer Sekunde</translation>
    </message>
    <message>
        <source>cannot open %1: permission denied — is the user in the dialout group?</source>
        <translation>%1 lässt sich nicht öffnen: Zugriff verweigert — ist der Benutzer in der Gruppe dialout?</translation>
    </message>
    <message>
        <source>cannot open %1: %2</source>
        <translation>%1 lässt sich nicht öffnen: %2</translation>
    </message>
    <message>
        <source>there is no serial port %1</source>
        <translation>es gibt keine serielle Schnittstelle %1</translation>
    </message>
    <message>
        <source>no instrument found on USB</source>
        <translation>kein Gerät an USB gefunden</translation>
    </message>
    <message>
        <source>no instrument %1 on USB (found: %2)</source>
        <translation>kein Gerät %1 an USB (gefunden: %2)</translation>
    </message>
    <message>
        <source>cannot open the USB instrument %1</source>
        <translation>das USB-Gerät %1 lässt sich nicht öffnen</translation>
    </message>
    <message>
        <source>no reply from %1</source>
        <translation>keine Antwort von %1</translation>
    </message>
    <message>
        <source>no usable reply from %1 (%2)</source>
        <translation>keine brauchbare Antwort von %1 (%2)</translation>
    </message>
    <message>
        <source>cannot reach %1</source>
        <translation>%1 nicht erreichbar</translation>
    </message>
    <message>
        <source>Reply Of Another Command</source>
        <translation>Antwort auf einen anderen Befehl</translation>
    </message>
</context>
<context>
    <name>LinkStateText</name>
    <message>
        <source>RS-232 %1, %2 baud</source>
        <translation>RS-232 %1, %2 Baud</translation>
    </message>
    <message>
        <source>Connected: </source>
        <translation>Verbunden: </translation>
    </message>
    <message>
        <source>, Ver. </source>
        <translation>, Ver. </translation>
    </message>
    <message>
        <source>last error: </source>
        <translation>letzter Fehler: </translation>
    </message>
    <message>
        <source> at </source>
        <translation> um </translation>
    </message>
    <message>
        <source>Off line</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>connecting again…</source>
        <translation>verbindet erneut…</translation>
    </message>
    <message>
        <source>reconnecting in %1 s</source>
        <translation>neue Verbindung in %1 s</translation>
    </message>
</context>
<context>
    <name>LinkStatus</name>
    <message>
        <source>Timeout</source>
        <translation>Zeitüberschreitung</translation>
    </message>
    <message>
        <source>No Data</source>
        <translation>Keine Daten</translation>
    </message>
    <message>
        <source>Not Ready</source>
        <translation>Nicht bereit</translation>
    </message>
    <message>
        <source>Bad Command</source>
        <translation>Ungültiger Befehl</translation>
    </message>
    <message>
        <source>Bad Data</source>
        <translation>Ungültige Daten</translation>
    </message>
    <message>
        <source>Bad Mode</source>
        <translation>Falscher Modus</translation>
    </message>
    <message>
        <source>Checksum Error</source>
        <translation>Prüfsummenfehler</translation>
    </message>
    <message>
        <source>Port Not Ready</source>
        <translation>Schnittstelle nicht bereit</translation>
    </message>
    <message>
        <source>Instrument Busy</source>
        <translation>Gerät beschäftigt</translation>
    </message>
    <message>
        <source>Lost Communications</source>
        <translation>Verbindung verloren</translation>
    </message>
    <message>
        <source>Unknown Error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>LogImport</name>
    <message>
        <source>Import Data Log</source>
        <translation>Datenprotokoll importieren</translation>
    </message>
    <message>
        <source>Data logs (*.txt *.log);;All files (*)</source>
        <translation>Datenprotokolle (*.txt *.log);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Importing data logs into the run archive</source>
        <translation>Datenprotokolle werden in das Laufarchiv importiert</translation>
    </message>
    <message>
        <source>Runs imported: %1 (%2 readings); already in the archive: %3.</source>
        <translation>Importierte Läufe: %1 (%2 Messwerte); bereits im Archiv: %3.</translation>
    </message>
    <message>
        <source>
The import was cancelled; the runs imported before stay.</source>
        <translation>
Der Import wurde abgebrochen; die zuvor importierten Läufe bleiben erhalten.</translation>
    </message>
    <message>
        <source>

Lines that could not be read (%1):</source>
        <translation>

Zeilen, die nicht gelesen werden konnten (%1):</translation>
    </message>
    <message>
        <source>
… and %1 more.</source>
        <translation>
… und %1 weitere.</translation>
    </message>
</context>
<context>
    <name>MonitorController</name>
    <message>
        <source>Tamrix Comm - [Ver. </source>
        <translation>Tamrix Comm - [Ver. </translation>
    </message>
    <message>
        <source>Tamrix Comm - [Off Line]</source>
        <translation>Tamrix Comm - [Offline]</translation>
    </message>
    <message>
        <source>Close Shutter</source>
        <translation>Blende schließen</translation>
    </message>
    <message>
        <source>Open Shutter</source>
        <translation>Blende öffnen</translation>
    </message>
    <message>
        <source>Film %1 could not be read completely: a value in the instrument&apos;s reply is not a number.</source>
        <translation>Film %1 konnte nicht vollständig gelesen werden: Ein Wert in der Antwort des Geräts ist keine Zahl.</translation>
    </message>
    <message>
        <source>START</source>
        <translation>START</translation>
    </message>
    <message>
        <source>STOP</source>
        <translation>STOPP</translation>
    </message>
</context>
<context>
    <name>MonitorStartupReads</name>
    <message>
        <source>(not read)</source>
        <translation>(nicht gelesen)</translation>
    </message>
    <message>
        <source>a value in the instrument&apos;s reply is not a number (%1)</source>
        <translation>ein Wert in der Antwort des Geräts ist keine Zahl (%1)</translation>
    </message>
    <message>
        <source>no reply</source>
        <translation>keine Antwort</translation>
    </message>
    <message>
        <source>Reading Tamrix Films</source>
        <translation>Filme des Tamrix werden gelesen</translation>
    </message>
    <message>
        <source>film %1: %2</source>
        <translation>Film %1: %2</translation>
    </message>
    <message>
        <source>%1 of the instrument&apos;s %2 films could not be read:
%3</source>
        <translation>%1 der %2 Filme des Geräts konnten nicht gelesen werden:
%3</translation>
    </message>
    <message>
        <source>
The instrument stopped answering; the film list ends before that film.</source>
        <translation>
Das Gerät antwortete nicht mehr; die Filmliste endet vor diesem Film.</translation>
    </message>
    <message>
        <source>
The film list shows them as %1.</source>
        <translation>
Die Filmliste zeigt sie als %1.</translation>
    </message>
    <message>
        <source>The system parameters could not be read: %1.</source>
        <translation>Die Systemparameter konnten nicht gelesen werden: %1.</translation>
    </message>
    <message>
        <source>The system parameters could not all be read: a value in the instrument&apos;s reply is not a number.</source>
        <translation>Die Systemparameter konnten nicht alle gelesen werden: Ein Wert in der Antwort des Geräts ist keine Zahl.</translation>
    </message>
</context>
<context>
    <name>OverlayView</name>
    <message>
        <source>C&amp;lear Overlay</source>
        <translation>Überlagerung &amp;leeren</translation>
    </message>
    <message>
        <source>Runs laid over each other</source>
        <translation>Übereinandergelegte Läufe</translation>
    </message>
    <message>
        <source>Difference to the reference</source>
        <translation>Abweichung von der Referenz</translation>
    </message>
    <message>
        <source>At run start</source>
        <translation>Am Laufbeginn</translation>
    </message>
    <message>
        <source>At first shutter opening</source>
        <translation>Beim ersten Öffnen der Blende</translation>
    </message>
    <message>
        <source>&amp;Show:</source>
        <translation>&amp;Anzeigen:</translation>
    </message>
    <message>
        <source>&amp;Line up:</source>
        <translation>&amp;Ausrichten:</translation>
    </message>
    <message>
        <source>&amp;Reference:</source>
        <translation>&amp;Referenz:</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source> (never opened)</source>
        <translation> (nie geöffnet)</translation>
    </message>
</context>
<context>
    <name>PortDevices</name>
    <message>
        <source>present</source>
        <translation>vorhanden</translation>
    </message>
    <message>
        <source>missing</source>
        <translation>fehlt</translation>
    </message>
    <message>
        <source>no port found</source>
        <translation>keine Schnittstelle gefunden</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <source>Copyright © the Tamrix Comm developers. Tamrix Comm is free software: you may redistribute and change it under the terms of the GNU General Public License, version 3 or any later version. It comes with ABSOLUTELY NO WARRANTY.</source>
        <translation>Copyright © die Entwickler von Tamrix Comm. Tamrix Comm ist freie Software: Sie dürfen sie unter den Bedingungen der GNU General Public License, Version 3 oder jeder späteren Version, weitergeben und verändern. Sie wird OHNE JEDE GEWÄHRLEISTUNG bereitgestellt.</translation>
    </message>
    <message>
        <source>Tamrix Comm has no settings yet, and the instrument was not found where the defaults look for it. Choose how it is connected (the port, the USB instrument or the Ethernet address) and press Find. The ports marked missing are not on this computer. The settings are kept when the program closes.</source>
        <translation>Tamrix Comm hat noch keine Einstellungen, und das Gerät wurde dort, wo die Standardwerte suchen, nicht gefunden. Wählen Sie, wie es angeschlossen ist (die Schnittstelle, das USB-Gerät oder die Ethernet-Adresse), und drücken Sie „Suchen“. Die als fehlend markierten Schnittstellen gibt es auf diesem Computer nicht. Die Einstellungen werden beim Beenden des Programms gespeichert.</translation>
    </message>
    <message>
        <source>Run Notes</source>
        <translation>Notizen zum Lauf</translation>
    </message>
    <message>
        <source>Operator:</source>
        <translation>Bediener:</translation>
    </message>
    <message>
        <source>Notes on this run:</source>
        <translation>Notizen zu diesem Lauf:</translation>
    </message>
</context>
<context>
    <name>PublishText</name>
    <message>
        <source>it does not speak MQTT 3.1.1</source>
        <translation>er spricht kein MQTT 3.1.1</translation>
    </message>
    <message>
        <source>it rejected the client id</source>
        <translation>er hat die Client-ID abgelehnt</translation>
    </message>
    <message>
        <source>it is unavailable</source>
        <translation>er ist nicht verfügbar</translation>
    </message>
    <message>
        <source>bad user name or password</source>
        <translation>falscher Benutzername oder falsches Passwort</translation>
    </message>
    <message>
        <source>not authorised</source>
        <translation>nicht berechtigt</translation>
    </message>
    <message>
        <source>code %1</source>
        <translation>Code %1</translation>
    </message>
    <message>
        <source>the broker&apos;s answer to the connection is not a valid CONNACK</source>
        <translation>die Antwort des Brokers auf die Verbindung ist kein gültiges CONNACK</translation>
    </message>
    <message>
        <source>the host name &quot;%1&quot; was not found (%2)</source>
        <translation>der Hostname „%1“ wurde nicht gefunden (%2)</translation>
    </message>
    <message>
        <source>the host name &quot;%1&quot; was not found</source>
        <translation>der Hostname „%1“ wurde nicht gefunden</translation>
    </message>
    <message>
        <source>the MQTT library could not be loaded: %1</source>
        <translation>die MQTT-Bibliothek konnte nicht geladen werden: %1</translation>
    </message>
    <message>
        <source>the MQTT library could not start a client: %1</source>
        <translation>die MQTT-Bibliothek konnte keinen Client starten: %1</translation>
    </message>
    <message>
        <source>the broker refused the connection: %1</source>
        <translation>der Broker hat die Verbindung abgelehnt: %1</translation>
    </message>
    <message>
        <source>disconnected</source>
        <translation>getrennt</translation>
    </message>
    <message>
        <source>the connection failed</source>
        <translation>die Verbindung ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>the connection was lost</source>
        <translation>die Verbindung ist abgebrochen</translation>
    </message>
    <message>
        <source>the broker stopped answering</source>
        <translation>der Broker antwortet nicht mehr</translation>
    </message>
    <message>
        <source>the TLS handshake failed (%1)</source>
        <translation>der TLS-Handshake ist fehlgeschlagen (%1)</translation>
    </message>
    <message>
        <source>the TLS handshake failed</source>
        <translation>der TLS-Handshake ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>no answer within %1 s</source>
        <translation>keine Antwort innerhalb von %1 s</translation>
    </message>
    <message>
        <source>Nothing is published to the MQTT broker: %1.</source>
        <translation>An den MQTT-Broker wird nichts veröffentlicht: %1.</translation>
    </message>
    <message>
        <source>the password file &quot;%1&quot; is no file</source>
        <translation>die Passwortdatei „%1“ ist keine Datei</translation>
    </message>
    <message>
        <source>the password file &quot;%1&quot; cannot be read: %2</source>
        <translation>die Passwortdatei „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>the password file &quot;%1&quot; can be read by others than its owner (mode %2), so it is not used; make it the owner&apos;s alone (chmod 600 &quot;%1&quot;)</source>
        <translation>die Passwortdatei „%1“ ist nicht nur für ihren Eigentümer lesbar (Modus %2) und wird daher nicht verwendet; machen Sie sie allein dem Eigentümer lesbar (chmod 600 &quot;%1&quot;)</translation>
    </message>
    <message>
        <source>the password file &quot;%1&quot; is larger than %2 bytes: it holds no password</source>
        <translation>die Passwortdatei „%1“ ist größer als %2 Byte: sie enthält kein Passwort</translation>
    </message>
    <message>
        <source>the password file &quot;%1&quot; holds no password</source>
        <translation>die Passwortdatei „%1“ enthält kein Passwort</translation>
    </message>
    <message>
        <source>[MQTT] Host is empty; it must name the broker</source>
        <translation>[MQTT] Host ist leer; er muss den Broker nennen</translation>
    </message>
    <message>
        <source>[MQTT] Host &quot;%1&quot; is no host name or address</source>
        <translation>[MQTT] Host „%1“ ist kein Hostname und keine Adresse</translation>
    </message>
    <message>
        <source>[MQTT] Port &quot;%1&quot; is no number</source>
        <translation>[MQTT] Port „%1“ ist keine Zahl</translation>
    </message>
    <message>
        <source>[MQTT] Port is %1; it must be a port number from 1 to 65535</source>
        <translation>[MQTT] Port ist %1; er muss eine Portnummer von 1 bis 65535 sein</translation>
    </message>
    <message>
        <source>[MQTT] TLS is %1; it must be 0 or 1</source>
        <translation>[MQTT] TLS ist %1; es muss 0 oder 1 sein</translation>
    </message>
    <message>
        <source>[MQTT] TopicPrefix &quot;%1&quot; cannot begin a topic: it must not be empty or hold + or #</source>
        <translation>[MQTT] TopicPrefix „%1“ kann kein Topic beginnen: er darf nicht leer sein und kein + oder # enthalten</translation>
    </message>
    <message>
        <source>[MQTT] InstrumentId &quot;%1&quot; cannot be a topic level: it must not be empty or hold /, + or #</source>
        <translation>[MQTT] InstrumentId „%1“ kann keine Topic-Ebene sein: sie darf nicht leer sein und kein /, + oder # enthalten</translation>
    </message>
    <message>
        <source>[MQTT] ReadingsHz is %1; it must be 0 (every reading) or more</source>
        <translation>[MQTT] ReadingsHz ist %1; es muss 0 (jeder Messwert) oder mehr sein</translation>
    </message>
    <message>
        <source>[MQTT] PasswordFile is set but Username is empty; a broker takes a password only with a user name</source>
        <translation>[MQTT] PasswordFile ist gesetzt, Username aber leer; ein Broker nimmt ein Passwort nur mit Benutzernamen an</translation>
    </message>
</context>
<context>
    <name>ReadoutDisplay</name>
    <message>
        <source>Rate %1 (A/s)</source>
        <translation>Rate %1 (Å/s)</translation>
    </message>
    <message>
        <source>Thick %1 (kA)</source>
        <translation>Dicke %1 (kÅ)</translation>
    </message>
    <message>
        <source>Freq %1 (Hz)</source>
        <translation>Frequenz %1 (Hz)</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>AUS</translation>
    </message>
</context>
<context>
    <name>ReadoutNames</name>
    <message>
        <source>Average rate, ångströms per second</source>
        <translation>Mittlere Rate, Ångström pro Sekunde</translation>
    </message>
    <message>
        <source>Average thickness, kiloångströms</source>
        <translation>Mittlere Schichtdicke, Kiloångström</translation>
    </message>
    <message>
        <source>Final thickness, kiloångströms</source>
        <translation>Endschichtdicke, Kiloångström</translation>
    </message>
    <message>
        <source>Elapsed time, hours, minutes and seconds</source>
        <translation>Verstrichene Zeit, Stunden, Minuten und Sekunden</translation>
    </message>
    <message>
        <source>Time remaining, hours, minutes and seconds</source>
        <translation>Restzeit, Stunden, Minuten und Sekunden</translation>
    </message>
    <message>
        <source>Thickness of sensor %1, kiloångströms</source>
        <translation>Schichtdicke von Sensor %1, Kiloångström</translation>
    </message>
    <message>
        <source>Frequency of sensor %1, hertz</source>
        <translation>Frequenz von Sensor %1, Hertz</translation>
    </message>
    <message>
        <source>Rate of sensor %1, ångströms per second</source>
        <translation>Rate von Sensor %1, Ångström pro Sekunde</translation>
    </message>
</context>
<context>
    <name>ReportMaker</name>
    <message>
        <source>%1 could not be started (%2)</source>
        <translation>%1 konnte nicht gestartet werden (%2)</translation>
    </message>
    <message>
        <source>it took longer than %1 s</source>
        <translation>es dauerte länger als %1 s</translation>
    </message>
    <message>
        <source>the console ended with status %1</source>
        <translation>die Konsole endete mit Status %1</translation>
    </message>
    <message>
        <source>the console crashed</source>
        <translation>die Konsole ist abgestürzt</translation>
    </message>
    <message>
        <source>The report of run %1 could not be made: %2</source>
        <translation>Der Bericht zu Lauf %1 konnte nicht erstellt werden: %2</translation>
    </message>
</context>
<context>
    <name>ReportPlots</name>
    <message>
        <source>Time (min)</source>
        <translation>Zeit (min)</translation>
    </message>
    <message>
        <source>Run %1 (reference)</source>
        <translation>Lauf %1 (Referenz)</translation>
    </message>
    <message>
        <source>Average rate (Å/s)</source>
        <translation>Mittlere Rate (Å/s)</translation>
    </message>
    <message>
        <source>Average rate</source>
        <translation>Mittlere Rate</translation>
    </message>
    <message>
        <source>Mean ± s.d. while the shutter was open</source>
        <translation>Mittelwert ± Std.-Abw. bei offener Blende</translation>
    </message>
    <message>
        <source>Average thickness (kÅ)</source>
        <translation>Mittlere Schichtdicke (kÅ)</translation>
    </message>
    <message>
        <source>Average thickness</source>
        <translation>Mittlere Schichtdicke</translation>
    </message>
    <message>
        <source>Final thickness of the film</source>
        <translation>Endschichtdicke des Films</translation>
    </message>
    <message>
        <source>Sensor rate (Å/s)</source>
        <translation>Sensorrate (Å/s)</translation>
    </message>
    <message>
        <source>Sensor %1</source>
        <translation>Sensor %1</translation>
    </message>
</context>
<context>
    <name>ReportText</name>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>open: still being recorded</source>
        <translation>offen: wird noch aufgezeichnet</translation>
    </message>
    <message>
        <source>the program was closed</source>
        <translation>das Programm wurde geschlossen</translation>
    </message>
    <message>
        <source>the program was ended by a signal</source>
        <translation>das Programm wurde durch ein Signal beendet</translation>
    </message>
    <message>
        <source>interrupted: the program died during the run</source>
        <translation>abgebrochen: das Programm endete während des Laufs</translation>
    </message>
    <message>
        <source>imported from the data log %1</source>
        <translation>aus dem Datenprotokoll %1 importiert</translation>
    </message>
    <message>
        <source>Run %1: %2</source>
        <translation>Lauf %1: %2</translation>
    </message>
    <message>
        <source>Identity</source>
        <translation>Kennung</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Lauf</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>Begonnen</translation>
    </message>
    <message>
        <source>Ended</source>
        <translation>Beendet</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Instrument</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Verbindung</translation>
    </message>
    <message>
        <source>Sensors reported</source>
        <translation>Gemeldete Sensoren</translation>
    </message>
    <message>
        <source>Program version</source>
        <translation>Programmversion</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Rechner</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Bediener</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>Reference run</source>
        <translation>Referenzlauf</translation>
    </message>
    <message>
        <source>%1: %2, %3</source>
        <translation>%1: %2, %3</translation>
    </message>
    <message>
        <source>Recipe</source>
        <translation>Rezept</translation>
    </message>
    <message>
        <source>Film</source>
        <translation>Film</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Density</source>
        <translation>Dichte</translation>
    </message>
    <message>
        <source>Tooling</source>
        <translation>Tooling-Faktor</translation>
    </message>
    <message>
        <source>Z-factor</source>
        <translation>Z-Faktor</translation>
    </message>
    <message>
        <source>Final thickness</source>
        <translation>Endschichtdicke</translation>
    </message>
    <message>
        <source>Thickness setpoint</source>
        <translation>Sollwert Schichtdicke</translation>
    </message>
    <message>
        <source>Time setpoint</source>
        <translation>Sollwert Zeit</translation>
    </message>
    <message>
        <source>Sensors averaged</source>
        <translation>Gemittelte Sensoren</translation>
    </message>
    <message>
        <source>Timebase</source>
        <translation>Zeitbasis</translation>
    </message>
    <message>
        <source>Simulate</source>
        <translation>Simulation</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Frequency limits</source>
        <translation>Frequenzgrenzen</translation>
    </message>
    <message>
        <source>%1 to %2 MHz</source>
        <translation>%1 bis %2 MHz</translation>
    </message>
    <message>
        <source>Rate filter</source>
        <translation>Ratenfilter</translation>
    </message>
    <message>
        <source>System parameters</source>
        <translation>Systemparameter</translation>
    </message>
    <message>
        <source>not recorded (imported run)</source>
        <translation>nicht aufgezeichnet (importierter Lauf)</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source> of </source>
        <translation> von </translation>
    </message>
    <message>
        <source> (%1%2 %)</source>
        <translation> (%1%2 %)</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Shutter open</source>
        <translation>Blende offen</translation>
    </message>
    <message>
        <source>Rate mean</source>
        <translation>Rate, Mittelwert</translation>
    </message>
    <message>
        <source>Rate std. deviation</source>
        <translation>Rate, Std.-Abw.</translation>
    </message>
    <message>
        <source>Rate minimum</source>
        <translation>Rate, Minimum</translation>
    </message>
    <message>
        <source>Rate maximum</source>
        <translation>Rate, Maximum</translation>
    </message>
    <message>
        <source>Readings</source>
        <translation>Messwerte</translation>
    </message>
    <message>
        <source>%1 with the shutter open</source>
        <translation>%1 bei offener Blende</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>Sensor</translation>
    </message>
    <message>
        <source>Start Hz</source>
        <translation>Hz am Anfang</translation>
    </message>
    <message>
        <source>End Hz</source>
        <translation>Hz am Ende</translation>
    </message>
    <message>
        <source>Used Hz</source>
        <translation>Verbraucht Hz</translation>
    </message>
    <message>
        <source>Life at start</source>
        <translation>Lebensdauer am Anfang</translation>
    </message>
    <message>
        <source>Life at end</source>
        <translation>Lebensdauer am Ende</translation>
    </message>
    <message>
        <source>Used of range</source>
        <translation>Verbraucht vom Bereich</translation>
    </message>
    <message>
        <source>Report made %1 by Tamrix Comm %2</source>
        <translation>Bericht erstellt %1 von Tamrix Comm %2</translation>
    </message>
</context>
<context>
    <name>RunEvent</name>
    <message>
        <source>Shutter opened</source>
        <translation>Blende geöffnet</translation>
    </message>
    <message>
        <source>Shutter closed</source>
        <translation>Blende geschlossen</translation>
    </message>
    <message>
        <source>Zeroed</source>
        <translation>Genullt</translation>
    </message>
    <message>
        <source>Film changed</source>
        <translation>Film gewechselt</translation>
    </message>
    <message>
        <source>Link lost</source>
        <translation>Verbindung verloren</translation>
    </message>
    <message>
        <source>Link back</source>
        <translation>Verbindung wieder da</translation>
    </message>
    <message>
        <source>Log error</source>
        <translation>Protokollfehler</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>Alarm</translation>
    </message>
</context>
<context>
    <name>RunListModel</name>
    <message>
        <source>stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>close</source>
        <translation>geschlossen</translation>
    </message>
    <message>
        <source>signal</source>
        <translation>Signal</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>abgebrochen</translation>
    </message>
    <message>
        <source>imported</source>
        <translation>importiert</translation>
    </message>
    <message>
        <source>open</source>
        <translation>offen</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Film</source>
        <translation>Film</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Final kÅ</source>
        <translation>Ende kÅ</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Bediener</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
</context>
<context>
    <name>RunReport</name>
    <message>
        <source>Page %1</source>
        <translation>Seite %1</translation>
    </message>
    <message>
        <source>Run report · Tamrix Comm</source>
        <translation>Laufbericht · Tamrix Comm</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>Ereignisse</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Events (continued)</source>
        <translation>Ereignisse (Fortsetzung)</translation>
    </message>
    <message>
        <source>… and %1 more events, in the run archive</source>
        <translation>… und %1 weitere Ereignisse, im Laufarchiv</translation>
    </message>
    <message>
        <source>The report could not be written to &quot;%1&quot;: %2.</source>
        <translation>Der Bericht konnte nicht nach „%1“ geschrieben werden: %2.</translation>
    </message>
</context>
<context>
    <name>RunReports</name>
    <message>
        <source>The report of run %1 is in %2</source>
        <translation>Der Bericht von Lauf %1 liegt in %2</translation>
    </message>
    <message>
        <source>Making the report of run %1…</source>
        <translation>Der Bericht von Lauf %1 wird erstellt…</translation>
    </message>
    <message>
        <source>Report of Run %1</source>
        <translation>Bericht von Lauf %1</translation>
    </message>
    <message>
        <source>PDF files (*.pdf);;All files (*)</source>
        <translation>PDF-Dateien (*.pdf);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The report of run %1 went to %2</source>
        <translation>Der Bericht von Lauf %1 ging an %2</translation>
    </message>
</context>
<context>
    <name>RunSeries</name>
    <message>
        <source>Average rate</source>
        <translation>Mittlere Rate</translation>
    </message>
    <message>
        <source>Average thickness</source>
        <translation>Mittlere Schichtdicke</translation>
    </message>
    <message>
        <source>Rate %1</source>
        <translation>Rate %1</translation>
    </message>
    <message>
        <source>Thickness %1</source>
        <translation>Schichtdicke %1</translation>
    </message>
</context>
<context>
    <name>RunStore</name>
    <message>
        <source>&quot;%1&quot; is not a run archive: it is no regular file.</source>
        <translation>„%1“ ist kein Laufarchiv: es ist keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>There is no run archive &quot;%1&quot;.</source>
        <translation>Es gibt kein Laufarchiv „%1“.</translation>
    </message>
    <message>
        <source>The run archive &quot;%1&quot; cannot be read: %2.</source>
        <translation>Das Laufarchiv „%1“ kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a run archive.</source>
        <translation>„%1“ ist kein Laufarchiv.</translation>
    </message>
    <message>
        <source>The run archive &quot;%1&quot; is being recorded by another program (process %2 on %3).</source>
        <translation>In das Laufarchiv „%1“ zeichnet ein anderes Programm auf (Prozess %2 auf %3).</translation>
    </message>
    <message>
        <source>The run archive &quot;%1&quot; cannot be opened: %2.</source>
        <translation>Das Laufarchiv „%1“ kann nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a run archive: %2.</source>
        <translation>„%1“ ist kein Laufarchiv: %2.</translation>
    </message>
    <message>
        <source>The run archive &quot;%1&quot; was made by a newer program (schema %2; this one reads up to %3).</source>
        <translation>Das Laufarchiv „%1“ stammt von einem neueren Programm (Schema %2; dieses liest bis %3).</translation>
    </message>
    <message>
        <source>The run archive &quot;%1&quot; has the old schema %2; open it once in Tamrix Comm to bring it up to date.</source>
        <translation>Das Laufarchiv „%1“ hat das alte Schema %2; öffnen Sie es einmal in Tamrix Comm, um es zu aktualisieren.</translation>
    </message>
    <message>
        <source>set up</source>
        <translation>eingerichtet werden</translation>
    </message>
    <message>
        <source>The run archive &quot;%1&quot; could not %2: %3.</source>
        <translation>Das Laufarchiv „%1“ konnte nicht %2: %3.</translation>
    </message>
    <message>
        <source>record the run</source>
        <translation>den Lauf aufzeichnen</translation>
    </message>
    <message>
        <source>it is not open for writing</source>
        <translation>es ist nicht zum Schreiben geöffnet</translation>
    </message>
    <message>
        <source>keep the run&apos;s readings</source>
        <translation>die Messwerte des Laufs speichern</translation>
    </message>
    <message>
        <source>close the run</source>
        <translation>den Lauf abschließen</translation>
    </message>
    <message>
        <source>keep what was sent</source>
        <translation>festhalten, was gesendet wurde</translation>
    </message>
    <message>
        <source>keep the notes</source>
        <translation>die Notizen speichern</translation>
    </message>
    <message>
        <source>there is no run %1</source>
        <translation>es gibt keinen Lauf %1</translation>
    </message>
    <message>
        <source>delete runs</source>
        <translation>Läufe löschen</translation>
    </message>
    <message>
        <source>import the run</source>
        <translation>den Lauf importieren</translation>
    </message>
</context>
<context>
    <name>RunView</name>
    <message>
        <source>Statistics (Shift+drag on a chart chooses the time range)</source>
        <translation>Statistik (Umschalt+Ziehen in einem Diagramm wählt den Zeitbereich)</translation>
    </message>
    <message>
        <source>No readings in the range.</source>
        <translation>Keine Messwerte im Bereich.</translation>
    </message>
    <message>
        <source>%1 s to %2 s, %3 readings</source>
        <translation>%1 s bis %2 s, %3 Messwerte</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>Mittelwert</translation>
    </message>
    <message>
        <source>Sensor %1</source>
        <translation>Sensor %1</translation>
    </message>
    <message>
        <source>Average rate</source>
        <translation>Mittlere Rate</translation>
    </message>
    <message>
        <source>Sensor rates</source>
        <translation>Sensorraten</translation>
    </message>
    <message>
        <source>Average thickness</source>
        <translation>Mittlere Schichtdicke</translation>
    </message>
    <message>
        <source>Sensor thickness</source>
        <translation>Sensor-Schichtdicke</translation>
    </message>
    <message>
        <source>Mean Å/s</source>
        <translation>Mittel Å/s</translation>
    </message>
    <message>
        <source>Std dev</source>
        <translation>Std.-Abw.</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min.</translation>
    </message>
    <message>
        <source>at s</source>
        <translation>bei s</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>Max.</translation>
    </message>
    <message>
        <source>Gained kÅ</source>
        <translation>Zuwachs kÅ</translation>
    </message>
</context>
<context>
    <name>SystemEditor</name>
    <message>
        <source>Min. Freq too close to Max Freq.</source>
        <translation>Min. Frequenz zu nahe an Max. Frequenz.</translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;System Info...</source>
        <translation>&amp;Systeminformationen...</translation>
    </message>
</context>
<context>
    <name>frmAlarms</name>
    <message>
        <source>Alarms</source>
        <translation>Alarme</translation>
    </message>
    <message>
        <source>Raise an alarm when</source>
        <translation>Alarm auslösen, wenn</translation>
    </message>
    <message>
        <source>Crystal &amp;low at:</source>
        <translation>&amp;Quarz fast verbraucht bei:</translation>
    </message>
    <message>
        <source>Raised when a crystal of the film&apos;s sensors has this much of its life (Min to Max Frequency) left, or less.</source>
        <translation>Ausgelöst, wenn ein Quarz der Sensoren des Films nur noch so viel seiner Lebensdauer (Min. bis Max. Frequenz) übrig hat, oder weniger.</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Crystal &amp;failed</source>
        <translation>Quarz a&amp;usgefallen</translation>
    </message>
    <message>
        <source>Raised when a crystal of the film&apos;s sensors reads outside Min to Max Frequency, or gives no frequency while the others do.</source>
        <translation>Ausgelöst, wenn ein Quarz der Sensoren des Films außerhalb von Min. bis Max. Frequenz misst oder keine Frequenz liefert, während die anderen es tun.</translation>
    </message>
    <message>
        <source>Rate lo&amp;w below:</source>
        <translation>Rate zu &amp;niedrig unter:</translation>
    </message>
    <message>
        <source>Raised when the average rate stays below this for the seconds below while the shutter is open.</source>
        <translation>Ausgelöst, wenn die mittlere Rate bei offener Blende für die unten genannten Sekunden darunter bleibt.</translation>
    </message>
    <message>
        <source> A/s</source>
        <translation> Å/s</translation>
    </message>
    <message>
        <source>Rate &amp;high above:</source>
        <translation>Rate zu &amp;hoch über:</translation>
    </message>
    <message>
        <source>Raised when the average rate stays above this for the seconds below while the shutter is open.</source>
        <translation>Ausgelöst, wenn die mittlere Rate bei offener Blende für die unten genannten Sekunden darüber bleibt.</translation>
    </message>
    <message>
        <source>Rate out of its window &amp;for:</source>
        <translation>Rate außerhalb ihres Fensters &amp;für:</translation>
    </message>
    <message>
        <source>How long the rate must stay out before it is an alarm.</source>
        <translation>Wie lange die Rate außerhalb bleiben muss, bevor ein Alarm ausgelöst wird.</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>Final &amp;thickness reached</source>
        <translation>End&amp;schichtdicke erreicht</translation>
    </message>
    <message>
        <source>Raised when the average thickness reaches the film&apos;s final thickness during a run.</source>
        <translation>Ausgelöst, wenn die mittlere Schichtdicke während eines Laufs die Endschichtdicke des Films erreicht.</translation>
    </message>
    <message>
        <source>Link lost &amp;during a run</source>
        <translation>Verbindung &amp;während eines Laufs verloren</translation>
    </message>
    <message>
        <source>Raised when the instrument goes off line while a run is in progress.</source>
        <translation>Ausgelöst, wenn das Gerät während eines laufenden Laufs offline geht.</translation>
    </message>
    <message>
        <source>Data log or archive &amp;cannot be written</source>
        <translation>Datenprotokoll oder Archiv &amp;nicht schreibbar</translation>
    </message>
    <message>
        <source>Raised when a write of the data log or the run archive fails.</source>
        <translation>Ausgelöst, wenn das Schreiben des Datenprotokolls oder des Laufarchivs fehlschlägt.</translation>
    </message>
    <message>
        <source>Dis&amp;k low below:</source>
        <translation>Wenig Speicherplat&amp;z unter:</translation>
    </message>
    <message>
        <source>Raised when less than this is free where the data log or the archive is kept.</source>
        <translation>Ausgelöst, wenn dort, wo das Datenprotokoll oder das Archiv liegt, weniger als dies frei ist.</translation>
    </message>
    <message>
        <source> MB</source>
        <translation> MB</translation>
    </message>
    <message>
        <source>&amp;Escalate after:</source>
        <translation>&amp;Eskalieren nach:</translation>
    </message>
    <message>
        <source>An alarm left unacknowledged this long is published again, escalated.</source>
        <translation>Ein so lange unquittierter Alarm wird erneut, eskaliert, veröffentlicht.</translation>
    </message>
    <message>
        <source> min</source>
        <translation> min</translation>
    </message>
    <message>
        <source>&amp;Sound with each alarm</source>
        <translation>&amp;Ton bei jedem Alarm</translation>
    </message>
    <message>
        <source>A sound as well as the banner and the notification.</source>
        <translation>Ein Ton zusätzlich zum Banner und zur Benachrichtigung.</translation>
    </message>
    <message>
        <source>Rate high must be above rate low, or one of them Off.</source>
        <translation>„Rate zu hoch“ muss über „Rate zu niedrig“ liegen, oder eine davon muss aus sein.</translation>
    </message>
</context>
<context>
    <name>frmComm</name>
    <message>
        <source>Tamrix Comm Setup</source>
        <translation>Tamrix Comm – Einrichtung</translation>
    </message>
    <message>
        <source>&amp;RS-232</source>
        <translation>&amp;RS-232</translation>
    </message>
    <message>
        <source>Select RS-242 communications.</source>
        <translation>RS-232-Kommunikation wählen.</translation>
    </message>
    <message>
        <source>&amp;USB</source>
        <translation>&amp;USB</translation>
    </message>
    <message>
        <source>Select USB communications.</source>
        <translation>USB-Kommunikation wählen.</translation>
    </message>
    <message>
        <source>&amp;Ethernet</source>
        <translation>&amp;Ethernet</translation>
    </message>
    <message>
        <source>Select Ethernet communications.</source>
        <translation>Ethernet-Kommunikation wählen.</translation>
    </message>
    <message>
        <source>Comm Port</source>
        <translation>Schnittstelle</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>&amp;Device</source>
        <translation>&amp;Gerätedatei</translation>
    </message>
    <message>
        <source>Device of the selected comm port. Pick one the system lists, or type its path.</source>
        <translation>Gerätedatei der gewählten Schnittstelle. Eine vom System gelistete wählen oder ihren Pfad eingeben.</translation>
    </message>
    <message>
        <source>Baud</source>
        <translation>Baud</translation>
    </message>
    <message>
        <source>USB Instrument</source>
        <translation>USB-Gerät</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>Netzwerk</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Ludorex Ethernet port, typically 2101.</source>
        <translation>Ludorex-Ethernet-Port, üblicherweise 2101.</translation>
    </message>
    <message>
        <source>Se&amp;tup</source>
        <translation>Ein&amp;richten</translation>
    </message>
    <message>
        <source>Run Ludorex Ethernet setup program.</source>
        <translation>Ludorex-Ethernet-Einrichtungsprogramm starten.</translation>
    </message>
    <message>
        <source>Reconnect &amp;automatically while off line</source>
        <translation>Offline &amp;automatisch neu verbinden</translation>
    </message>
    <message>
        <source>While the instrument is off line, try to connect to it again by itself.</source>
        <translation>Solange das Gerät offline ist, selbsttätig erneut verbinden.</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>Search for an instrument on the selected comm port.</source>
        <translation>An der gewählten Schnittstelle nach einem Gerät suchen.</translation>
    </message>
    <message>
        <source>Command:</source>
        <translation>Befehl:</translation>
    </message>
    <message>
        <source>Enter a command to send.</source>
        <translation>Zu sendenden Befehl eingeben.</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>Sen&amp;den</translation>
    </message>
    <message>
        <source>Send command to the instrument.</source>
        <translation>Befehl an das Gerät senden.</translation>
    </message>
    <message>
        <source>Response:</source>
        <translation>Antwort:</translation>
    </message>
    <message>
        <source>Instrument response to the command.</source>
        <translation>Antwort des Geräts auf den Befehl.</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>Close this form.</source>
        <translation>Dieses Fenster schließen.</translation>
    </message>
    <message>
        <source>Ludorex Ethernet address, typically </source>
        <translation>Ludorex-Ethernet-Adresse, üblicherweise </translation>
    </message>
    <message>
        <source>No instrument on USB found so far: Find searches for them.</source>
        <translation>Bisher kein Gerät an USB gefunden: „Suchen“ sucht danach.</translation>
    </message>
    <message>
        <source>%1 open: %2</source>
        <translation>%1 offen: %2</translation>
    </message>
    <message>
        <source>Found Tamrix Ver. </source>
        <translation>Tamrix gefunden, Ver. </translation>
    </message>
</context>
<context>
    <name>frmDataLog</name>
    <message>
        <source>Data Logging</source>
        <translation>Datenprotokoll</translation>
    </message>
    <message>
        <source>Log File</source>
        <translation>Protokolldatei</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>Open a new log file.</source>
        <translation>Neue Protokolldatei öffnen.</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>View the log file.</source>
        <translation>Protokolldatei anzeigen.</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Do not log data.</source>
        <translation>Keine Daten protokollieren.</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Überschreiben</translation>
    </message>
    <message>
        <source>Overwrite the log file at start of each run.</source>
        <translation>Protokolldatei zu Beginn jedes Laufs überschreiben.</translation>
    </message>
    <message>
        <source>Append</source>
        <translation>Anhängen</translation>
    </message>
    <message>
        <source>Append each run to the log file.</source>
        <translation>Jeden Lauf an die Protokolldatei anhängen.</translation>
    </message>
    <message>
        <source>Hr.</source>
        <translation>Std.</translation>
    </message>
    <message>
        <source>Min.</source>
        <translation>Min.</translation>
    </message>
    <message>
        <source>Sec.</source>
        <translation>Sek.</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Startzeit</translation>
    </message>
    <message>
        <source>:</source>
        <translation>:</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>Endzeit</translation>
    </message>
    <message>
        <source>Log Interval</source>
        <translation>Protokollintervall</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Data Log - [ </source>
        <translation>Datenprotokoll - [ </translation>
    </message>
    <message>
        <source>New Log File</source>
        <translation>Neue Protokolldatei</translation>
    </message>
    <message>
        <source>Data Files (*.txt)|*.txt</source>
        <translation>Datendateien (*.txt)|*.txt</translation>
    </message>
    <message>
        <source>Data Log - [</source>
        <translation>Datenprotokoll - [</translation>
    </message>
</context>
<context>
    <name>frmFilm</name>
    <message>
        <source>Films</source>
        <translation>Filme</translation>
    </message>
    <message>
        <source>Select a film to edit.</source>
        <translation>Zu bearbeitenden Film wählen.</translation>
    </message>
    <message>
        <source>FilmNum</source>
        <translation>Filmnr.</translation>
    </message>
    <message>
        <source>FilmName</source>
        <translation>Filmname</translation>
    </message>
    <message>
        <source>Add &amp;Material</source>
        <translation>&amp;Material hinzufügen</translation>
    </message>
    <message>
        <source>Create a new material.</source>
        <translation>Neues Material anlegen.</translation>
    </message>
    <message>
        <source>&amp;Add Film</source>
        <translation>Film &amp;hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Delete Film</source>
        <translation>Film &amp;löschen</translation>
    </message>
    <message>
        <source>Film Name</source>
        <translation>Filmname</translation>
    </message>
    <message>
        <source>Edit the name of database film selection.</source>
        <translation>Namen des in der Datenbank gewählten Films bearbeiten.</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Select material for this film.</source>
        <translation>Material für diesen Film wählen.</translation>
    </message>
    <message>
        <source>Density</source>
        <translation>Dichte</translation>
    </message>
    <message>
        <source>Set material density.</source>
        <translation>Dichte des Materials einstellen.</translation>
    </message>
    <message>
        <source>Z Factor</source>
        <translation>Z-Faktor</translation>
    </message>
    <message>
        <source>Set Material Z factor.</source>
        <translation>Z-Faktor des Materials einstellen.</translation>
    </message>
    <message>
        <source>Tooling</source>
        <translation>Tooling-Faktor</translation>
    </message>
    <message>
        <source>Set film tooling.</source>
        <translation>Tooling-Faktor des Films einstellen.</translation>
    </message>
    <message>
        <source>Final Thickness</source>
        <translation>Endschichtdicke</translation>
    </message>
    <message>
        <source>Edit final thickness setpoint.</source>
        <translation>Sollwert der Endschichtdicke bearbeiten.</translation>
    </message>
    <message>
        <source>Thick SetPt</source>
        <translation>Dicke-Sollwert</translation>
    </message>
    <message>
        <source>Edit thickness setpoint.</source>
        <translation>Sollwert der Schichtdicke bearbeiten.</translation>
    </message>
    <message>
        <source>Time SetPt</source>
        <translation>Zeit-Sollwert</translation>
    </message>
    <message>
        <source>:</source>
        <translation>:</translation>
    </message>
    <message>
        <source>Time setpoint, seconds.</source>
        <translation>Zeit-Sollwert in Sekunden.</translation>
    </message>
    <message>
        <source>Sensors</source>
        <translation>Sensoren</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>Use/Ignore sensor for this film.</source>
        <translation>Sensor für diesen Film verwenden/ignorieren.</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>5</source>
        <translation>5</translation>
    </message>
    <message>
        <source>6</source>
        <translation>6</translation>
    </message>
    <message>
        <source>&amp;Upload All&lt;-</source>
        <translation>Alle &amp;hochladen &lt;-</translation>
    </message>
    <message>
        <source>Download -&gt;</source>
        <translation>Übertragen -&gt;</translation>
    </message>
    <message>
        <source>D&amp;nload All -&gt;</source>
        <translation>Alle ü&amp;bertragen -&gt;</translation>
    </message>
    <message>
        <source>Defaul&amp;ts -&gt;</source>
        <translation>S&amp;tandardwerte -&gt;</translation>
    </message>
    <message>
        <source>Reset Tamrix to default values.</source>
        <translation>Tamrix auf Standardwerte zurücksetzen.</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>Close form.</source>
        <translation>Fenster schließen.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Open Database</source>
        <translation>Datenbank ö&amp;ffnen</translation>
    </message>
    <message>
        <source>Save &amp;As Database</source>
        <translation>Datenbank speichern &amp;unter</translation>
    </message>
    <message>
        <source>&amp;Export Films…</source>
        <translation>Filme &amp;exportieren…</translation>
    </message>
    <message>
        <source>&amp;Import Films…</source>
        <translation>Filme &amp;importieren…</translation>
    </message>
</context>
<context>
    <name>frmGraphSet</name>
    <message>
        <source>Configure Graph</source>
        <translation>Diagramm einrichten</translation>
    </message>
    <message>
        <source>Current Graph</source>
        <translation>Aktuelles Diagramm</translation>
    </message>
    <message>
        <source>Y Axis Min.</source>
        <translation>Y-Achse Min.</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Y Axis Max.</source>
        <translation>Y-Achse Max.</translation>
    </message>
    <message>
        <source>X Grid</source>
        <translation>X-Gitter</translation>
    </message>
    <message>
        <source>Y Grid</source>
        <translation>Y-Gitter</translation>
    </message>
    <message>
        <source>Spacing</source>
        <translation>Abstand</translation>
    </message>
    <message>
        <source>Show an axis tic at this X spacing.</source>
        <translation>Einen Achsenteilstrich in diesem X-Abstand zeigen.</translation>
    </message>
    <message>
        <source>Show an axis tic at this Y spacing.</source>
        <translation>Einen Achsenteilstrich in diesem Y-Abstand zeigen.</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Sichtbar</translation>
    </message>
    <message>
        <source>Show X grid lines.</source>
        <translation>X-Gitterlinien zeigen.</translation>
    </message>
    <message>
        <source>Show Y grid lines.</source>
        <translation>Y-Gitterlinien zeigen.</translation>
    </message>
    <message>
        <source>All Graphs</source>
        <translation>Alle Diagramme</translation>
    </message>
    <message>
        <source>X Axis Width</source>
        <translation>Breite der X-Achse</translation>
    </message>
    <message>
        <source>min.</source>
        <translation>Min.</translation>
    </message>
    <message>
        <source>:</source>
        <translation>:</translation>
    </message>
    <message>
        <source>sec.</source>
        <translation>Sek.</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Advanced...</source>
        <translation>&amp;Erweitert...</translation>
    </message>
</context>
<context>
    <name>frmHelp</name>
    <message>
        <source>Tamrix Comm Help</source>
        <translation>Tamrix Comm – Hilfe</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>Show the contents page.</source>
        <translation>Inhaltsseite zeigen.</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>Show the page shown before.</source>
        <translation>Die zuvor gezeigte Seite zeigen.</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Vor</translation>
    </message>
    <message>
        <source>Show the next page again.</source>
        <translation>Die nächste Seite wieder zeigen.</translation>
    </message>
    <message>
        <source>The web address &quot;%1&quot; could not be opened in the desktop&apos;s browser.</source>
        <translation>Die Webadresse „%1“ konnte nicht im Browser des Desktops geöffnet werden.</translation>
    </message>
    <message>
        <source>The link &quot;%1&quot; is not followed: the help window opens only the manual&apos;s pages and web addresses.</source>
        <translation>Dem Link „%1“ wird nicht gefolgt: Das Hilfefenster öffnet nur Seiten des Handbuchs und Webadressen.</translation>
    </message>
    <message>
        <source> Help</source>
        <translation> – Hilfe</translation>
    </message>
    <message>
        <source> Help - </source>
        <translation> – Hilfe - </translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <source>Tamrix Comm</source>
        <translation>Tamrix Comm</translation>
    </message>
    <message>
        <source>Film</source>
        <translation>Film</translation>
    </message>
    <message>
        <source>(no film)</source>
        <translation>(kein Film)</translation>
    </message>
    <message>
        <source>Tamrix Off Line</source>
        <translation>Tamrix offline</translation>
    </message>
    <message>
        <source>Zero</source>
        <translation>Nullen</translation>
    </message>
    <message>
        <source>Zero Tamrix thickness.</source>
        <translation>Schichtdicke im Tamrix auf null setzen.</translation>
    </message>
    <message>
        <source>Open Shutter</source>
        <translation>Blende öffnen</translation>
    </message>
    <message>
        <source>START</source>
        <translation>START</translation>
    </message>
    <message>
        <source>Avg. Rate (A/s)</source>
        <translation>Mittl. Rate (Å/s)</translation>
    </message>
    <message>
        <source>Average rate of active sensors.</source>
        <translation>Mittlere Rate der aktiven Sensoren.</translation>
    </message>
    <message>
        <source>Avg. Thick (kA)</source>
        <translation>Mittl. Dicke (kÅ)</translation>
    </message>
    <message>
        <source>Average thickness of active sensors.</source>
        <translation>Mittlere Schichtdicke der aktiven Sensoren.</translation>
    </message>
    <message>
        <source>Final Thick (kA)</source>
        <translation>Enddicke (kÅ)</translation>
    </message>
    <message>
        <source>Final thickness setpoint.</source>
        <translation>Sollwert der Endschichtdicke.</translation>
    </message>
    <message>
        <source>Elapsed Time</source>
        <translation>Verstrichene Zeit</translation>
    </message>
    <message>
        <source>Time Remaining</source>
        <translation>Restzeit</translation>
    </message>
    <message>
        <source>Estimtaed time to final thickness.</source>
        <translation>Geschätzte Zeit bis zur Endschichtdicke.</translation>
    </message>
    <message>
        <source>Rate 1 (A/s)</source>
        <translation>Rate 1 (Å/s)</translation>
    </message>
    <message>
        <source>Rate of this sensor.</source>
        <translation>Rate dieses Sensors.</translation>
    </message>
    <message>
        <source>Rate 2 (A/s)</source>
        <translation>Rate 2 (Å/s)</translation>
    </message>
    <message>
        <source>Rate 3 (A/s)</source>
        <translation>Rate 3 (Å/s)</translation>
    </message>
    <message>
        <source>Rate 4 (A/s)</source>
        <translation>Rate 4 (Å/s)</translation>
    </message>
    <message>
        <source>Rate 5 (A/s)</source>
        <translation>Rate 5 (Å/s)</translation>
    </message>
    <message>
        <source>Rate 6 (A/s)</source>
        <translation>Rate 6 (Å/s)</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Off line</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>&amp;Data Log</source>
        <translation>&amp;Datenprotokoll</translation>
    </message>
    <message>
        <source>&amp;Runs…</source>
        <translation>&amp;Läufe…</translation>
    </message>
    <message>
        <source>&amp;Import Data Log…</source>
        <translation>Datenprotokoll &amp;importieren…</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Films</source>
        <translation>&amp;Filme</translation>
    </message>
    <message>
        <source>&amp;System</source>
        <translation>&amp;System</translation>
    </message>
    <message>
        <source>&amp;Communcations</source>
        <translation>&amp;Kommunikation</translation>
    </message>
    <message>
        <source>&amp;MQTT…</source>
        <translation>&amp;MQTT…</translation>
    </message>
    <message>
        <source>&amp;Graph</source>
        <translation>&amp;Diagramm</translation>
    </message>
    <message>
        <source>&amp;Average Rate Graph</source>
        <translation>Diagramm &amp;mittlere Rate</translation>
    </message>
    <message>
        <source>&amp;Sensor Rates Graph</source>
        <translation>Diagramm &amp;Sensorraten</translation>
    </message>
    <message>
        <source>A&amp;verage Thickness Graph</source>
        <translation>Diagramm mittlere &amp;Schichtdicke</translation>
    </message>
    <message>
        <source>Se&amp;nsor Thickness Graph</source>
        <translation>Diagramm Sensor-Schich&amp;tdicken</translation>
    </message>
    <message>
        <source>Sensor &amp;Rates Display</source>
        <translation>Anzeige Sensor&amp;raten</translation>
    </message>
    <message>
        <source>Sensor &amp;Thickness Display</source>
        <translation>Anzeige Sensor-Schicht&amp;dicken</translation>
    </message>
    <message>
        <source>Sensor &amp;Frequency Display</source>
        <translation>Anzeige Sensor&amp;frequenzen</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Über</translation>
    </message>
    <message>
        <source>A run is in progress. Stop the run and exit?</source>
        <translation>Ein Lauf ist im Gange. Lauf beenden und Programm schließen?</translation>
    </message>
    <message>
        <source>Run &amp;Notes…</source>
        <translation>&amp;Notizen zum Lauf…</translation>
    </message>
    <message>
        <source>&amp;Alarms…</source>
        <translation>&amp;Alarme…</translation>
    </message>
</context>
<context>
    <name>frmMqtt</name>
    <message>
        <source>MQTT Publishing</source>
        <translation>MQTT-Veröffentlichung</translation>
    </message>
    <message>
        <source>&amp;Publish readings, runs and the link state to the broker</source>
        <translation>Messwerte, Läufe und Verbindungszustand an den Broker &amp;veröffentlichen</translation>
    </message>
    <message>
        <source>Broker</source>
        <translation>Broker</translation>
    </message>
    <message>
        <source>&amp;Host:</source>
        <translation>&amp;Host:</translation>
    </message>
    <message>
        <source>Name or address of the MQTT broker.</source>
        <translation>Name oder Adresse des MQTT-Brokers.</translation>
    </message>
    <message>
        <source>P&amp;ort:</source>
        <translation>P&amp;ort:</translation>
    </message>
    <message>
        <source>1883 for plain TCP, usually 8883 for TLS.</source>
        <translation>1883 für einfaches TCP, meist 8883 für TLS.</translation>
    </message>
    <message>
        <source>Use &amp;TLS, trusting the system&apos;s certificate authorities</source>
        <translation>&amp;TLS verwenden, den Zertifizierungsstellen des Systems vertrauend</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>&amp;Benutzername:</translation>
    </message>
    <message>
        <source>Empty when the broker takes clients without a login.</source>
        <translation>Leer, wenn der Broker Clients ohne Anmeldung annimmt.</translation>
    </message>
    <message>
        <source>Pass&amp;word file:</source>
        <translation>Pass&amp;wortdatei:</translation>
    </message>
    <message>
        <source>A file holding the password on its first line, readable by its owner only (chmod 600).</source>
        <translation>Eine Datei mit dem Passwort in der ersten Zeile, nur für ihren Eigentümer lesbar (chmod 600).</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Choose the password file.</source>
        <translation>Passwortdatei wählen.</translation>
    </message>
    <message>
        <source>Topics</source>
        <translation>Topics</translation>
    </message>
    <message>
        <source>Topic p&amp;refix:</source>
        <translation>Topic-&amp;Präfix:</translation>
    </message>
    <message>
        <source>&amp;Instrument:</source>
        <translation>&amp;Gerät:</translation>
    </message>
    <message>
        <source>Names this instrument on the broker; the host name unless set.</source>
        <translation>Name dieses Geräts beim Broker; ohne Angabe der Rechnername.</translation>
    </message>
    <message>
        <source>Readings a &amp;second:</source>
        <translation>Messwerte je &amp;Sekunde:</translation>
    </message>
    <message>
        <source>Most readings published a second; 0 publishes every reading.</source>
        <translation>Höchstens so viele Messwerte je Sekunde; 0 veröffentlicht jeden Messwert.</translation>
    </message>
    <message>
        <source>Every reading</source>
        <translation>Jeder Messwert</translation>
    </message>
    <message>
        <source>T&amp;est connection</source>
        <translation>Verbindung &amp;testen</translation>
    </message>
    <message>
        <source>Connect to the broker with these settings and say what happened.</source>
        <translation>Mit diesen Einstellungen zum Broker verbinden und das Ergebnis melden.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Topics: %1/status, %1/reading, %1/run, %1/film</source>
        <translation>Topics: %1/status, %1/reading, %1/run, %1/film</translation>
    </message>
    <message>
        <source>Not tried: %1.</source>
        <translation>Nicht versucht: %1.</translation>
    </message>
    <message>
        <source>Connecting to %1:%2…</source>
        <translation>Verbinde mit %1:%2…</translation>
    </message>
    <message>
        <source>Not taken: %1.</source>
        <translation>Nicht übernommen: %1.</translation>
    </message>
    <message>
        <source>Password File</source>
        <translation>Passwortdatei</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>frmRuns</name>
    <message>
        <source>Runs</source>
        <translation>Läufe</translation>
    </message>
    <message>
        <source>Runs – %1</source>
        <translation>Läufe – %1</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Lauf</translation>
    </message>
    <message>
        <source>O&amp;verlay</source>
        <translation>Über&amp;lagerung</translation>
    </message>
    <message>
        <source>Words in film, material, operator or notes</source>
        <translation>Wörter in Film, Material, Bediener oder Notizen</translation>
    </message>
    <message>
        <source>Film</source>
        <translation>Film</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>&amp;From</source>
        <translation>&amp;Von</translation>
    </message>
    <message>
        <source>&amp;To</source>
        <translation>&amp;Bis</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>Searc&amp;h:</source>
        <translation>Suc&amp;he:</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Add to Overlay</source>
        <translation>Zur Überlagerung &amp;hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Delete…</source>
        <translation>&amp;Löschen…</translation>
    </message>
    <message>
        <source>Export &amp;CSV…</source>
        <translation>&amp;CSV exportieren…</translation>
    </message>
    <message>
        <source>Export Data &amp;Log…</source>
        <translation>Daten&amp;protokoll exportieren…</translation>
    </message>
    <message>
        <source>Co&amp;py</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Report…</source>
        <translation>Bericht…</translation>
    </message>
    <message>
        <source>Pr&amp;int…</source>
        <translation>&amp;Drucken…</translation>
    </message>
    <message>
        <source>&amp;Keep Notes</source>
        <translation>Notizen &amp;behalten</translation>
    </message>
    <message>
        <source>Op&amp;erator:</source>
        <translation>B&amp;ediener:</translation>
    </message>
    <message>
        <source>&amp;Notes:</source>
        <translation>&amp;Notizen:</translation>
    </message>
    <message>
        <source>The overlay shows %1 runs at most; %2 more were not added. Clear it or take runs out first.</source>
        <translation>Die Überlagerung zeigt höchstens %1 Läufe; %2 weitere wurden nicht hinzugefügt. Leeren Sie sie oder nehmen Sie zuerst Läufe heraus.</translation>
    </message>
    <message>
        <source>Delete this run and its readings from the archive?</source>
        <translation>Diesen Lauf und seine Messwerte aus dem Archiv löschen?</translation>
    </message>
    <message>
        <source>Delete these %1 runs and their readings from the archive?</source>
        <translation>Diese %1 Läufe und ihre Messwerte aus dem Archiv löschen?</translation>
    </message>
    <message>
        <source>Export Run as CSV</source>
        <translation>Lauf als CSV exportieren</translation>
    </message>
    <message>
        <source>Export Run as Data Log</source>
        <translation>Lauf als Datenprotokoll exportieren</translation>
    </message>
    <message>
        <source>CSV files (*.csv);;All files (*)</source>
        <translation>CSV-Dateien (*.csv);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Data logs (*.txt);;All files (*)</source>
        <translation>Datenprotokolle (*.txt);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>The run could not be written to &quot;%1&quot;: %2</source>
        <translation>Der Lauf konnte nicht in „%1“ geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>frmStatus</name>
    <message>
        <source>Loading</source>
        <translation>Wird geladen</translation>
    </message>
</context>
<context>
    <name>frmSystem</name>
    <message>
        <source>System Parameters</source>
        <translation>Systemparameter</translation>
    </message>
    <message>
        <source>Timebase</source>
        <translation>Zeitbasis</translation>
    </message>
    <message>
        <source>Min Frequency</source>
        <translation>Min. Frequenz</translation>
    </message>
    <message>
        <source>Max Frequency</source>
        <translation>Max. Frequenz</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Analog Out</source>
        <translation>Analogausgang</translation>
    </message>
    <message>
        <source>Analog output option settings.</source>
        <translation>Einstellungen des Analogausgangs.</translation>
    </message>
    <message>
        <source>Min Rate</source>
        <translation>Min. Rate</translation>
    </message>
    <message>
        <source>Max Rate</source>
        <translation>Max. Rate</translation>
    </message>
    <message>
        <source>Min Thickness</source>
        <translation>Min. Schichtdicke</translation>
    </message>
    <message>
        <source>Max Thickness</source>
        <translation>Max. Schichtdicke</translation>
    </message>
    <message>
        <source>X Tooling</source>
        <translation>X-Tooling</translation>
    </message>
    <message>
        <source>Overall tooling factor for each sensor.</source>
        <translation>Gesamter Tooling-Faktor je Sensor.</translation>
    </message>
    <message>
        <source>Crystal 1</source>
        <translation>Quarz 1</translation>
    </message>
    <message>
        <source>Crystal 2</source>
        <translation>Quarz 2</translation>
    </message>
    <message>
        <source>Crystal 3</source>
        <translation>Quarz 3</translation>
    </message>
    <message>
        <source>Crystal 4</source>
        <translation>Quarz 4</translation>
    </message>
    <message>
        <source>Crystal 5</source>
        <translation>Quarz 5</translation>
    </message>
    <message>
        <source>Crystal 6</source>
        <translation>Quarz 6</translation>
    </message>
    <message>
        <source>Simulate Mode</source>
        <translation>Simulationsmodus</translation>
    </message>
    <message>
        <source>Enable/disable sensor simulation.</source>
        <translation>Sensorsimulation ein-/ausschalten.</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>Freq Display</source>
        <translation>Frequenzanzeige</translation>
    </message>
    <message>
        <source>Rate Resolution</source>
        <translation>Ratenauflösung</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Etch Mode</source>
        <translation>Ätzmodus</translation>
    </message>
    <message>
        <source>Reverses thickness/rate sense.</source>
        <translation>Kehrt das Vorzeichen von Schichtdicke/Rate um.</translation>
    </message>
    <message>
        <source>&amp;Read</source>
        <translation>&amp;Lesen</translation>
    </message>
    <message>
        <source>Read the Tamrix system parameters.</source>
        <translation>Systemparameter des Tamrix lesen.</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Send system parameters to the Tamrix.</source>
        <translation>Systemparameter an das Tamrix senden.</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>Close form.</source>
        <translation>Fenster schließen.</translation>
    </message>
</context>
<context>
    <name>tamrix::ReadoutBox</name>
    <message>
        <source>not current</source>
        <translation>nicht aktuell</translation>
    </message>
</context>
<context>
    <name>tamrix::EventMarks</name>
    <message>
        <source>%1 s: %2</source>
        <translation>%1 s: %2</translation>
    </message>
</context>
<context>
    <name>tamrix::RunChart</name>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
</context>
<context>
    <name>tamrix::RunListModel</name>
    <message>
        <source>Instrument</source>
        <translation>Gerät</translation>
    </message>
</context>
<context>
    <name>tamrix::RunView</name>
    <message>
        <source>Chart: %1</source>
        <translation>Diagramm: %1</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistik</translation>
    </message>
</context>
<context>
    <name>tamrix::UpDown</name>
    <message>
        <source>Up</source>
        <translation>Auf</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Ab</translation>
    </message>
</context>
<context>
    <name>tamrix::frmAbout</name>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>Settings: %1</source>
        <translation>Einstellungen: %1</translation>
    </message>
    <message>
        <source>Language: %1</source>
        <translation>Sprache: %1</translation>
    </message>
    <message>
        <source>Version: %1.%2%3</source>
        <translation>Version: %1.%2%3</translation>
    </message>
    <message>
        <source>Date: %1</source>
        <translation>Datum: %1</translation>
    </message>
    <message>
        <source>System Information Is Unavailable At This Time</source>
        <translation>Systeminformationen sind derzeit nicht verfügbar</translation>
    </message>
</context>
<context>
    <name>tamrix::frmDataLog</name>
    <message>
        <source>Start, hours</source>
        <translation>Beginn, Stunden</translation>
    </message>
    <message>
        <source>Start, minutes</source>
        <translation>Beginn, Minuten</translation>
    </message>
    <message>
        <source>Start, seconds</source>
        <translation>Beginn, Sekunden</translation>
    </message>
    <message>
        <source>End, hours</source>
        <translation>Ende, Stunden</translation>
    </message>
    <message>
        <source>End, minutes</source>
        <translation>Ende, Minuten</translation>
    </message>
    <message>
        <source>End, seconds</source>
        <translation>Ende, Sekunden</translation>
    </message>
    <message>
        <source>Interval, minutes</source>
        <translation>Intervall, Minuten</translation>
    </message>
    <message>
        <source>Interval, seconds</source>
        <translation>Intervall, Sekunden</translation>
    </message>
</context>
<context>
    <name>tamrix::frmFilm</name>
    <message>
        <source>Time set point, minutes</source>
        <translation>Zeitsollwert, Minuten</translation>
    </message>
    <message>
        <source>Time set point, seconds</source>
        <translation>Zeitsollwert, Sekunden</translation>
    </message>
    <message>
        <source>Sensor %1</source>
        <translation>Sensor %1</translation>
    </message>
    <message>
        <source>Films by material</source>
        <translation>Filme nach Material</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
</context>
<context>
    <name>tamrix::frmMqtt</name>
    <message>
        <source>Choose the password file</source>
        <translation>Passwortdatei wählen</translation>
    </message>
</context>
<context>
    <name>tamrix::frmRuns</name>
    <message>
        <source>Runs</source>
        <translation>Läufe</translation>
    </message>
    <message>
        <source>Film</source>
        <translation>Film</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>From date</source>
        <translation>Von Datum</translation>
    </message>
    <message>
        <source>To date</source>
        <translation>Bis Datum</translation>
    </message>
    <message>
        <source>La&amp;b</source>
        <translation>La&amp;bor</translation>
    </message>
    <message>
        <source>The runs of every instrument in the lab&apos;s database</source>
        <translation>Die Läufe aller Geräte in der Labordatenbank</translation>
    </message>
    <message>
        <source>The lab database did not answer within %1 s.</source>
        <translation>Die Labordatenbank hat nicht innerhalb von %1 s geantwortet.</translation>
    </message>
    <message>
        <source>Reading the runs of the lab database…</source>
        <translation>Die Läufe der Labordatenbank werden gelesen…</translation>
    </message>
    <message numerus="yes">
        <source>%n run(s) of the lab database</source>
        <translation>
            <numerusform>%n Lauf der Labordatenbank</numerusform>
            <numerusform>%n Läufe der Labordatenbank</numerusform>
        </translation>
    </message>
    <message>
        <source>Reading run %1 of %2 from the lab database…</source>
        <translation>Lauf %1 von %2 wird aus der Labordatenbank gelesen…</translation>
    </message>
    <message numerus="yes">
        <source>Run %1 of %2 from the lab database: %n reading(s)</source>
        <translation>
            <numerusform>Lauf %1 von %2 aus der Labordatenbank: %n Messwert</numerusform>
            <numerusform>Lauf %1 von %2 aus der Labordatenbank: %n Messwerte</numerusform>
        </translation>
    </message>
    <message>
        <source>The run archive of this computer is shown.</source>
        <translation>Das Laufarchiv dieses Computers wird angezeigt.</translation>
    </message>
</context>
<context>
    <name>tamrix::frmStatus</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
</TS>
