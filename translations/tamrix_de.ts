<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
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
    <name>tamrix::frmStatus</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
</TS>
