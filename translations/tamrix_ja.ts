<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>ChartEditor</name>
    <message>
        <source>Chart Settings</source>
        <translation>グラフ設定</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>グラフ</translation>
    </message>
    <message>
        <source>Above the plot</source>
        <translation>グラフの上</translation>
    </message>
    <message>
        <source>Below the plot</source>
        <translation>グラフの下</translation>
    </message>
    <message>
        <source>Line width</source>
        <translation>線幅</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>Legend</source>
        <translation>凡例</translation>
    </message>
    <message>
        <source>X Axis (seconds)</source>
        <translation>X 軸 (秒)</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>タイトル</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>最小</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>最大</translation>
    </message>
    <message>
        <source>Grid spacing</source>
        <translation>グリッド間隔</translation>
    </message>
    <message>
        <source>Grid lines</source>
        <translation>グリッド線</translation>
    </message>
    <message>
        <source>Label spacing</source>
        <translation>ラベル間隔</translation>
    </message>
    <message>
        <source>Tick spacing</source>
        <translation>目盛り間隔</translation>
    </message>
    <message>
        <source>Y Axis</source>
        <translation>Y 軸</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>系列</translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>&amp;OK</source>
        <translation>OK(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;System Info...</source>
        <translation>システム情報(&amp;S)...</translation>
    </message>
</context>
<context>
    <name>frmAlarms</name>
    <message>
        <source>Alarms</source>
        <translation>アラーム</translation>
    </message>
    <message>
        <source>Raise an alarm when</source>
        <translation>次の場合にアラームを出す</translation>
    </message>
    <message>
        <source>Crystal &amp;low at:</source>
        <translation>水晶残量低下(&amp;L):</translation>
    </message>
    <message>
        <source>Raised when a crystal of the film&apos;s sensors has this much of its life (Min to Max Frequency) left, or less.</source>
        <translation>膜のセンサーの水晶の残り寿命 (最小～最大周波数) がこの値以下になると出ます。</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>Crystal &amp;failed</source>
        <translation>水晶不良(&amp;F)</translation>
    </message>
    <message>
        <source>Raised when a crystal of the film&apos;s sensors reads outside Min to Max Frequency, or gives no frequency while the others do.</source>
        <translation>膜のセンサーの水晶が最小～最大周波数の範囲外を示すか、他の水晶が周波数を示すのに周波数を示さないと出ます。</translation>
    </message>
    <message>
        <source>Rate lo&amp;w below:</source>
        <translation>レート低下(&amp;W):</translation>
    </message>
    <message>
        <source>Raised when the average rate stays below this for the seconds below while the shutter is open.</source>
        <translation>シャッターが開いている間、平均レートが下記の秒数だけこの値を下回ると出ます。</translation>
    </message>
    <message>
        <source> A/s</source>
        <translation> Å/s</translation>
    </message>
    <message>
        <source>Rate &amp;high above:</source>
        <translation>レート上昇(&amp;H):</translation>
    </message>
    <message>
        <source>Raised when the average rate stays above this for the seconds below while the shutter is open.</source>
        <translation>シャッターが開いている間、平均レートが下記の秒数だけこの値を上回ると出ます。</translation>
    </message>
    <message>
        <source>Rate out of its window &amp;for:</source>
        <translation>レート範囲外の継続時間(&amp;F):</translation>
    </message>
    <message>
        <source>How long the rate must stay out before it is an alarm.</source>
        <translation>アラームになるまでレートが範囲外にとどまる時間です。</translation>
    </message>
    <message>
        <source> s</source>
        <translation> 秒</translation>
    </message>
    <message>
        <source>Final &amp;thickness reached</source>
        <translation>最終膜厚に到達(&amp;T)</translation>
    </message>
    <message>
        <source>Raised when the average thickness reaches the film&apos;s final thickness during a run.</source>
        <translation>成膜中に平均膜厚が膜の最終膜厚に達すると出ます。</translation>
    </message>
    <message>
        <source>Link lost &amp;during a run</source>
        <translation>成膜中の通信断(&amp;D)</translation>
    </message>
    <message>
        <source>Raised when the instrument goes off line while a run is in progress.</source>
        <translation>成膜中に装置がオフラインになると出ます。</translation>
    </message>
    <message>
        <source>Data log or archive &amp;cannot be written</source>
        <translation>データログまたはアーカイブに書き込めない(&amp;C)</translation>
    </message>
    <message>
        <source>Raised when a write of the data log or the run archive fails.</source>
        <translation>データログまたは成膜アーカイブへの書き込みに失敗すると出ます。</translation>
    </message>
    <message>
        <source>Dis&amp;k low below:</source>
        <translation>ディスク残量低下(&amp;K):</translation>
    </message>
    <message>
        <source>Raised when less than this is free where the data log or the archive is kept.</source>
        <translation>データログまたはアーカイブの保存先の空き容量がこの値を下回ると出ます。</translation>
    </message>
    <message>
        <source> MB</source>
        <translation> MB</translation>
    </message>
    <message>
        <source>&amp;Escalate after:</source>
        <translation>エスカレーションまで(&amp;E):</translation>
    </message>
    <message>
        <source>An alarm left unacknowledged this long is published again, escalated.</source>
        <translation>この時間確認されないアラームは、エスカレーションして再送信されます。</translation>
    </message>
    <message>
        <source> min</source>
        <translation> 分</translation>
    </message>
    <message>
        <source>&amp;Sound with each alarm</source>
        <translation>アラームごとに音を鳴らす(&amp;S)</translation>
    </message>
    <message>
        <source>A sound as well as the banner and the notification.</source>
        <translation>バナーと通知に加えて音を鳴らします。</translation>
    </message>
</context>
<context>
    <name>frmComm</name>
    <message>
        <source>Tamrix Comm Setup</source>
        <translation>Tamrix Comm 設定</translation>
    </message>
    <message>
        <source>&amp;RS-232</source>
        <translation>&amp;RS-232</translation>
    </message>
    <message>
        <source>Select RS-242 communications.</source>
        <translation>RS-232 通信を選択します。</translation>
    </message>
    <message>
        <source>&amp;USB</source>
        <translation>&amp;USB</translation>
    </message>
    <message>
        <source>Select USB communications.</source>
        <translation>USB 通信を選択します。</translation>
    </message>
    <message>
        <source>&amp;Ethernet</source>
        <translation>イーサネット(&amp;E)</translation>
    </message>
    <message>
        <source>Select Ethernet communications.</source>
        <translation>イーサネット通信を選択します。</translation>
    </message>
    <message>
        <source>Comm Port</source>
        <translation>通信ポート</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>ポート</translation>
    </message>
    <message>
        <source>&amp;Device</source>
        <translation>デバイス(&amp;D)</translation>
    </message>
    <message>
        <source>Device of the selected comm port. Pick one the system lists, or type its path.</source>
        <translation>選択した通信ポートのデバイスです。システムの一覧から選ぶか、パスを入力してください。</translation>
    </message>
    <message>
        <source>Baud</source>
        <translation>ボーレート</translation>
    </message>
    <message>
        <source>USB Instrument</source>
        <translation>USB 装置</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>シリアル番号</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>ネットワーク</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>アドレス</translation>
    </message>
    <message>
        <source>Ludorex Ethernet port, typically 2101.</source>
        <translation>Ludorex イーサネットポート (通常 2101)。</translation>
    </message>
    <message>
        <source>Se&amp;tup</source>
        <translation>設定(&amp;T)</translation>
    </message>
    <message>
        <source>Run Ludorex Ethernet setup program.</source>
        <translation>Ludorex イーサネット設定プログラムを起動します。</translation>
    </message>
    <message>
        <source>Reconnect &amp;automatically while off line</source>
        <translation>オフライン時に自動で再接続(&amp;A)</translation>
    </message>
    <message>
        <source>While the instrument is off line, try to connect to it again by itself.</source>
        <translation>装置がオフラインの間、自動的に再接続を試みます。</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>検索(&amp;F)</translation>
    </message>
    <message>
        <source>Search for an instrument on the selected comm port.</source>
        <translation>選択した通信ポートで装置を検索します。</translation>
    </message>
    <message>
        <source>Command:</source>
        <translation>コマンド:</translation>
    </message>
    <message>
        <source>Enter a command to send.</source>
        <translation>送信するコマンドを入力します。</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>送信(&amp;S)</translation>
    </message>
    <message>
        <source>Send command to the instrument.</source>
        <translation>装置にコマンドを送信します。</translation>
    </message>
    <message>
        <source>Response:</source>
        <translation>応答:</translation>
    </message>
    <message>
        <source>Instrument response to the command.</source>
        <translation>コマンドに対する装置の応答です。</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>閉じる(&amp;C)</translation>
    </message>
    <message>
        <source>Close this form.</source>
        <translation>このウィンドウを閉じます。</translation>
    </message>
</context>
<context>
    <name>frmDataLog</name>
    <message>
        <source>Data Logging</source>
        <translation>データログ</translation>
    </message>
    <message>
        <source>Log File</source>
        <translation>ログファイル</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>新規(&amp;N)</translation>
    </message>
    <message>
        <source>Open a new log file.</source>
        <translation>新しいログファイルを開きます。</translation>
    </message>
    <message>
        <source>View</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>View the log file.</source>
        <translation>ログファイルを表示します。</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Do not log data.</source>
        <translation>データを記録しません。</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>上書き</translation>
    </message>
    <message>
        <source>Overwrite the log file at start of each run.</source>
        <translation>成膜の開始ごとにログファイルを上書きします。</translation>
    </message>
    <message>
        <source>Append</source>
        <translation>追記</translation>
    </message>
    <message>
        <source>Append each run to the log file.</source>
        <translation>成膜ごとにログファイルへ追記します。</translation>
    </message>
    <message>
        <source>Hr.</source>
        <translation>時</translation>
    </message>
    <message>
        <source>Min.</source>
        <translation>分</translation>
    </message>
    <message>
        <source>Sec.</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>開始時刻</translation>
    </message>
    <message>
        <source>:</source>
        <translation>:</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>終了時刻</translation>
    </message>
    <message>
        <source>Log Interval</source>
        <translation>記録間隔</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>OK(&amp;O)</translation>
    </message>
</context>
<context>
    <name>frmFilm</name>
    <message>
        <source>Films</source>
        <translation>膜</translation>
    </message>
    <message>
        <source>Select a film to edit.</source>
        <translation>編集する膜を選択します。</translation>
    </message>
    <message>
        <source>FilmNum</source>
        <translation>膜番号</translation>
    </message>
    <message>
        <source>FilmName</source>
        <translation>膜名</translation>
    </message>
    <message>
        <source>Add &amp;Material</source>
        <translation>材料を追加(&amp;M)</translation>
    </message>
    <message>
        <source>Create a new material.</source>
        <translation>新しい材料を作成します。</translation>
    </message>
    <message>
        <source>&amp;Add Film</source>
        <translation>膜を追加(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Delete Film</source>
        <translation>膜を削除(&amp;D)</translation>
    </message>
    <message>
        <source>Film Name</source>
        <translation>膜名</translation>
    </message>
    <message>
        <source>Edit the name of database film selection.</source>
        <translation>データベースで選択した膜の名前を編集します。</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>材料</translation>
    </message>
    <message>
        <source>Select material for this film.</source>
        <translation>この膜の材料を選択します。</translation>
    </message>
    <message>
        <source>Density</source>
        <translation>密度</translation>
    </message>
    <message>
        <source>Set material density.</source>
        <translation>材料の密度を設定します。</translation>
    </message>
    <message>
        <source>Z Factor</source>
        <translation>Z 比</translation>
    </message>
    <message>
        <source>Set Material Z factor.</source>
        <translation>材料の Z 比を設定します。</translation>
    </message>
    <message>
        <source>Tooling</source>
        <translation>ツーリング</translation>
    </message>
    <message>
        <source>Set film tooling.</source>
        <translation>膜のツーリング係数を設定します。</translation>
    </message>
    <message>
        <source>Final Thickness</source>
        <translation>最終膜厚</translation>
    </message>
    <message>
        <source>Edit final thickness setpoint.</source>
        <translation>最終膜厚の設定値を編集します。</translation>
    </message>
    <message>
        <source>Thick SetPt</source>
        <translation>膜厚設定値</translation>
    </message>
    <message>
        <source>Edit thickness setpoint.</source>
        <translation>膜厚の設定値を編集します。</translation>
    </message>
    <message>
        <source>Time SetPt</source>
        <translation>時間設定値</translation>
    </message>
    <message>
        <source>:</source>
        <translation>:</translation>
    </message>
    <message>
        <source>Time setpoint, seconds.</source>
        <translation>時間の設定値 (秒)。</translation>
    </message>
    <message>
        <source>Sensors</source>
        <translation>センサー</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>Use/Ignore sensor for this film.</source>
        <translation>この膜でセンサーを使用/無視します。</translation>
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
        <translation>すべてアップロード(&amp;U) &lt;-</translation>
    </message>
    <message>
        <source>Download -&gt;</source>
        <translation>ダウンロード -&gt;</translation>
    </message>
    <message>
        <source>D&amp;nload All -&gt;</source>
        <translation>すべてダウンロード(&amp;N) -&gt;</translation>
    </message>
    <message>
        <source>Defaul&amp;ts -&gt;</source>
        <translation>初期値(&amp;T) -&gt;</translation>
    </message>
    <message>
        <source>Reset Tamrix to default values.</source>
        <translation>Tamrix を初期値に戻します。</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>閉じる(&amp;C)</translation>
    </message>
    <message>
        <source>Close form.</source>
        <translation>ウィンドウを閉じます。</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Open Database</source>
        <translation>データベースを開く(&amp;O)</translation>
    </message>
    <message>
        <source>Save &amp;As Database</source>
        <translation>データベースに名前を付けて保存(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Export Films…</source>
        <translation>膜をエクスポート(&amp;E)…</translation>
    </message>
    <message>
        <source>&amp;Import Films…</source>
        <translation>膜をインポート(&amp;I)…</translation>
    </message>
</context>
<context>
    <name>frmGraphSet</name>
    <message>
        <source>Configure Graph</source>
        <translation>グラフの設定</translation>
    </message>
    <message>
        <source>Current Graph</source>
        <translation>現在のグラフ</translation>
    </message>
    <message>
        <source>Y Axis Min.</source>
        <translation>Y 軸最小</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Y Axis Max.</source>
        <translation>Y 軸最大</translation>
    </message>
    <message>
        <source>X Grid</source>
        <translation>X グリッド</translation>
    </message>
    <message>
        <source>Y Grid</source>
        <translation>Y グリッド</translation>
    </message>
    <message>
        <source>Spacing</source>
        <translation>間隔</translation>
    </message>
    <message>
        <source>Show an axis tic at this X spacing.</source>
        <translation>この X 間隔で軸の目盛りを表示します。</translation>
    </message>
    <message>
        <source>Show an axis tic at this Y spacing.</source>
        <translation>この Y 間隔で軸の目盛りを表示します。</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Show X grid lines.</source>
        <translation>X グリッド線を表示します。</translation>
    </message>
    <message>
        <source>Show Y grid lines.</source>
        <translation>Y グリッド線を表示します。</translation>
    </message>
    <message>
        <source>All Graphs</source>
        <translation>すべてのグラフ</translation>
    </message>
    <message>
        <source>X Axis Width</source>
        <translation>X 軸の幅</translation>
    </message>
    <message>
        <source>min.</source>
        <translation>分</translation>
    </message>
    <message>
        <source>:</source>
        <translation>:</translation>
    </message>
    <message>
        <source>sec.</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>OK(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>キャンセル(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Advanced...</source>
        <translation>詳細(&amp;A)...</translation>
    </message>
</context>
<context>
    <name>frmHelp</name>
    <message>
        <source>Tamrix Comm Help</source>
        <translation>Tamrix Comm ヘルプ</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>目次(&amp;C)</translation>
    </message>
    <message>
        <source>Show the contents page.</source>
        <translation>目次ページを表示します。</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>戻る(&amp;B)</translation>
    </message>
    <message>
        <source>Show the page shown before.</source>
        <translation>前に表示したページを表示します。</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>進む(&amp;F)</translation>
    </message>
    <message>
        <source>Show the next page again.</source>
        <translation>次のページを再び表示します。</translation>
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
        <translation>膜</translation>
    </message>
    <message>
        <source>(no film)</source>
        <translation>(膜なし)</translation>
    </message>
    <message>
        <source>Tamrix Off Line</source>
        <translation>Tamrix オフライン</translation>
    </message>
    <message>
        <source>Zero</source>
        <translation>ゼロ</translation>
    </message>
    <message>
        <source>Zero Tamrix thickness.</source>
        <translation>Tamrix の膜厚をゼロにします。</translation>
    </message>
    <message>
        <source>Open Shutter</source>
        <translation>シャッターを開く</translation>
    </message>
    <message>
        <source>START</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Avg. Rate (A/s)</source>
        <translation>平均レート (Å/s)</translation>
    </message>
    <message>
        <source>Average rate of active sensors.</source>
        <translation>有効なセンサーの平均レートです。</translation>
    </message>
    <message>
        <source>Avg. Thick (kA)</source>
        <translation>平均膜厚 (kÅ)</translation>
    </message>
    <message>
        <source>Average thickness of active sensors.</source>
        <translation>有効なセンサーの平均膜厚です。</translation>
    </message>
    <message>
        <source>Final Thick (kA)</source>
        <translation>最終膜厚 (kÅ)</translation>
    </message>
    <message>
        <source>Final thickness setpoint.</source>
        <translation>最終膜厚の設定値です。</translation>
    </message>
    <message>
        <source>Elapsed Time</source>
        <translation>経過時間</translation>
    </message>
    <message>
        <source>Time Remaining</source>
        <translation>残り時間</translation>
    </message>
    <message>
        <source>Estimtaed time to final thickness.</source>
        <translation>最終膜厚までの推定時間です。</translation>
    </message>
    <message>
        <source>Rate 1 (A/s)</source>
        <translation>レート 1 (Å/s)</translation>
    </message>
    <message>
        <source>Rate of this sensor.</source>
        <translation>このセンサーのレートです。</translation>
    </message>
    <message>
        <source>Rate 2 (A/s)</source>
        <translation>レート 2 (Å/s)</translation>
    </message>
    <message>
        <source>Rate 3 (A/s)</source>
        <translation>レート 3 (Å/s)</translation>
    </message>
    <message>
        <source>Rate 4 (A/s)</source>
        <translation>レート 4 (Å/s)</translation>
    </message>
    <message>
        <source>Rate 5 (A/s)</source>
        <translation>レート 5 (Å/s)</translation>
    </message>
    <message>
        <source>Rate 6 (A/s)</source>
        <translation>レート 6 (Å/s)</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>編集(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>表示(&amp;V)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>ヘルプ(&amp;H)</translation>
    </message>
    <message>
        <source>Off line</source>
        <translation>オフライン</translation>
    </message>
    <message>
        <source>&amp;Data Log</source>
        <translation>データログ(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Runs…</source>
        <translation>成膜記録(&amp;R)…</translation>
    </message>
    <message>
        <source>&amp;Import Data Log…</source>
        <translation>データログをインポート(&amp;I)…</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>終了(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Films</source>
        <translation>膜(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;System</source>
        <translation>システム(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Communcations</source>
        <translation>通信(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;MQTT…</source>
        <translation>&amp;MQTT…</translation>
    </message>
    <message>
        <source>&amp;Graph</source>
        <translation>グラフ(&amp;G)</translation>
    </message>
    <message>
        <source>&amp;Average Rate Graph</source>
        <translation>平均レートのグラフ(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Sensor Rates Graph</source>
        <translation>センサーレートのグラフ(&amp;S)</translation>
    </message>
    <message>
        <source>A&amp;verage Thickness Graph</source>
        <translation>平均膜厚のグラフ(&amp;V)</translation>
    </message>
    <message>
        <source>Se&amp;nsor Thickness Graph</source>
        <translation>センサー膜厚のグラフ(&amp;N)</translation>
    </message>
    <message>
        <source>Sensor &amp;Rates Display</source>
        <translation>センサーレート表示(&amp;R)</translation>
    </message>
    <message>
        <source>Sensor &amp;Thickness Display</source>
        <translation>センサー膜厚表示(&amp;T)</translation>
    </message>
    <message>
        <source>Sensor &amp;Frequency Display</source>
        <translation>センサー周波数表示(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>バージョン情報(&amp;A)</translation>
    </message>
</context>
<context>
    <name>frmMqtt</name>
    <message>
        <source>MQTT Publishing</source>
        <translation>MQTT 配信</translation>
    </message>
    <message>
        <source>&amp;Publish readings, runs and the link state to the broker</source>
        <translation>測定値、成膜記録、接続状態をブローカーに配信する(&amp;P)</translation>
    </message>
    <message>
        <source>Broker</source>
        <translation>ブローカー</translation>
    </message>
    <message>
        <source>&amp;Host:</source>
        <translation>ホスト(&amp;H):</translation>
    </message>
    <message>
        <source>Name or address of the MQTT broker.</source>
        <translation>MQTT ブローカーの名前またはアドレスです。</translation>
    </message>
    <message>
        <source>P&amp;ort:</source>
        <translation>ポート(&amp;O):</translation>
    </message>
    <message>
        <source>1883 for plain TCP, usually 8883 for TLS.</source>
        <translation>通常の TCP は 1883、TLS は通常 8883 です。</translation>
    </message>
    <message>
        <source>Use &amp;TLS, trusting the system&apos;s certificate authorities</source>
        <translation>&amp;TLS を使用 (システムの認証局を信頼)</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>ユーザー名(&amp;U):</translation>
    </message>
    <message>
        <source>Empty when the broker takes clients without a login.</source>
        <translation>ブローカーがログインなしで接続を受け付ける場合は空にします。</translation>
    </message>
    <message>
        <source>Pass&amp;word file:</source>
        <translation>パスワードファイル(&amp;W):</translation>
    </message>
    <message>
        <source>A file holding the password on its first line, readable by its owner only (chmod 600).</source>
        <translation>1 行目にパスワードを記したファイルで、所有者だけが読めるもの (chmod 600) です。</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Choose the password file.</source>
        <translation>パスワードファイルを選択します。</translation>
    </message>
    <message>
        <source>Topics</source>
        <translation>トピック</translation>
    </message>
    <message>
        <source>Topic p&amp;refix:</source>
        <translation>トピックの接頭辞(&amp;R):</translation>
    </message>
    <message>
        <source>&amp;Instrument:</source>
        <translation>装置(&amp;I):</translation>
    </message>
    <message>
        <source>Names this instrument on the broker; the host name unless set.</source>
        <translation>ブローカー上でのこの装置の名前です。未設定ならホスト名です。</translation>
    </message>
    <message>
        <source>Readings a &amp;second:</source>
        <translation>毎秒の測定値数(&amp;S):</translation>
    </message>
    <message>
        <source>Most readings published a second; 0 publishes every reading.</source>
        <translation>1 秒あたりに配信する測定値の上限です。0 ならすべて配信します。</translation>
    </message>
    <message>
        <source>Every reading</source>
        <translation>すべての測定値</translation>
    </message>
    <message>
        <source>T&amp;est connection</source>
        <translation>接続テスト(&amp;E)</translation>
    </message>
    <message>
        <source>Connect to the broker with these settings and say what happened.</source>
        <translation>この設定でブローカーに接続し、結果を表示します。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>frmStatus</name>
    <message>
        <source>Loading</source>
        <translation>読み込み中</translation>
    </message>
</context>
<context>
    <name>frmSystem</name>
    <message>
        <source>System Parameters</source>
        <translation>システムパラメーター</translation>
    </message>
    <message>
        <source>Timebase</source>
        <translation>タイムベース</translation>
    </message>
    <message>
        <source>Min Frequency</source>
        <translation>最小周波数</translation>
    </message>
    <message>
        <source>Max Frequency</source>
        <translation>最大周波数</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>フィルター</translation>
    </message>
    <message>
        <source>Analog Out</source>
        <translation>アナログ出力</translation>
    </message>
    <message>
        <source>Analog output option settings.</source>
        <translation>アナログ出力オプションの設定です。</translation>
    </message>
    <message>
        <source>Min Rate</source>
        <translation>最小レート</translation>
    </message>
    <message>
        <source>Max Rate</source>
        <translation>最大レート</translation>
    </message>
    <message>
        <source>Min Thickness</source>
        <translation>最小膜厚</translation>
    </message>
    <message>
        <source>Max Thickness</source>
        <translation>最大膜厚</translation>
    </message>
    <message>
        <source>X Tooling</source>
        <translation>X ツーリング</translation>
    </message>
    <message>
        <source>Overall tooling factor for each sensor.</source>
        <translation>各センサーの全体ツーリング係数です。</translation>
    </message>
    <message>
        <source>Crystal 1</source>
        <translation>水晶 1</translation>
    </message>
    <message>
        <source>Crystal 2</source>
        <translation>水晶 2</translation>
    </message>
    <message>
        <source>Crystal 3</source>
        <translation>水晶 3</translation>
    </message>
    <message>
        <source>Crystal 4</source>
        <translation>水晶 4</translation>
    </message>
    <message>
        <source>Crystal 5</source>
        <translation>水晶 5</translation>
    </message>
    <message>
        <source>Crystal 6</source>
        <translation>水晶 6</translation>
    </message>
    <message>
        <source>Simulate Mode</source>
        <translation>シミュレーションモード</translation>
    </message>
    <message>
        <source>Enable/disable sensor simulation.</source>
        <translation>センサーのシミュレーションを有効/無効にします。</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>On</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>Freq Display</source>
        <translation>周波数表示</translation>
    </message>
    <message>
        <source>Rate Resolution</source>
        <translation>レート分解能</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>低</translation>
    </message>
    <message>
        <source>High</source>
        <translation>高</translation>
    </message>
    <message>
        <source>Etch Mode</source>
        <translation>エッチングモード</translation>
    </message>
    <message>
        <source>Reverses thickness/rate sense.</source>
        <translation>膜厚/レートの符号を反転します。</translation>
    </message>
    <message>
        <source>&amp;Read</source>
        <translation>読み込み(&amp;R)</translation>
    </message>
    <message>
        <source>Read the Tamrix system parameters.</source>
        <translation>Tamrix のシステムパラメーターを読み込みます。</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>保存(&amp;S)</translation>
    </message>
    <message>
        <source>Send system parameters to the Tamrix.</source>
        <translation>システムパラメーターを Tamrix に送信します。</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>閉じる(&amp;C)</translation>
    </message>
    <message>
        <source>Close form.</source>
        <translation>ウィンドウを閉じます。</translation>
    </message>
</context>
<context>
    <name>tamrix::frmAbout</name>
    <message>
        <source>About %1</source>
        <translation>%1 について</translation>
    </message>
    <message>
        <source>Settings: %1</source>
        <translation>設定: %1</translation>
    </message>
    <message>
        <source>Language: %1</source>
        <translation>言語: %1</translation>
    </message>
    <message>
        <source>Version: %1.%2%3</source>
        <translation>バージョン: %1.%2%3</translation>
    </message>
    <message>
        <source>Date: %1</source>
        <translation>日付: %1</translation>
    </message>
    <message>
        <source>System Information Is Unavailable At This Time</source>
        <translation>現在システム情報を利用できません</translation>
    </message>
</context>
<context>
    <name>tamrix::frmStatus</name>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
</TS>
