<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>kalmor::AboutWindow</name>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Щелчок или Escape закрывает окно</source>
        <translation>Click or press Escape to close the window</translation>
    </message>
</context>
<context>
    <name>kalmor::BmpCodec</name>
    <message>
        <source>Неподдерживаемый формат BMP: %1</source>
        <translation>Unsupported BMP format: %1</translation>
    </message>
    <message>
        <source>сжатие Хаффмана</source>
        <translation>Huffman compression</translation>
    </message>
    <message>
        <source>сжатие RLE24</source>
        <translation>RLE24 compression</translation>
    </message>
    <message>
        <source>сжатие JPEG</source>
        <translation>JPEG compression</translation>
    </message>
    <message>
        <source>сжатие PNG</source>
        <translation>PNG compression</translation>
    </message>
    <message>
        <source>сжатие с кодом %1</source>
        <translation>compression code %1</translation>
    </message>
    <message>
        <source>Файл повреждён: %1</source>
        <translation>The file is damaged: %1</translation>
    </message>
    <message>
        <source>номер цвета %1 вне палитры из %2 цветов</source>
        <translation>colour index %1 is outside the palette of %2 colours</translation>
    </message>
    <message>
        <source>Это не файл BMP</source>
        <translation>This is not a BMP file</translation>
    </message>
    <message>
        <source>неожиданный конец данных в заголовке</source>
        <translation>unexpected end of data in the header</translation>
    </message>
    <message>
        <source>заголовок длиной %1 байт</source>
        <translation>a header of %1 bytes</translation>
    </message>
    <message>
        <source>недопустимое разрешение %1 × %2 точек на метр</source>
        <translation>invalid resolution of %1 × %2 pixels per metre</translation>
    </message>
    <message>
        <source>число плоскостей %1 вместо 1</source>
        <translation>%1 planes instead of 1</translation>
    </message>
    <message>
        <source>недопустимые размеры изображения %1 × %2</source>
        <translation>invalid image size %1 × %2</translation>
    </message>
    <message>
        <source>Изображение слишком велико: %1 × %2 точек</source>
        <translation>The image is too large: %1 × %2 pixels</translation>
    </message>
    <message>
        <source>%1 бит на точку</source>
        <translation>%1 bits per pixel</translation>
    </message>
    <message>
        <source>сжатие с кодом %1 не подходит к глубине цвета %2 бит на точку</source>
        <translation>compression code %1 does not suit a colour depth of %2 bits per pixel</translation>
    </message>
    <message>
        <source>сжатое изображение не может храниться сверху вниз</source>
        <translation>a compressed image cannot be stored top-down</translation>
    </message>
    <message>
        <source>недопустимые цветовые маски</source>
        <translation>invalid colour masks</translation>
    </message>
    <message>
        <source>неожиданный конец данных в палитре</source>
        <translation>unexpected end of data in the palette</translation>
    </message>
    <message>
        <source>пустая палитра</source>
        <translation>empty palette</translation>
    </message>
    <message>
        <source>начало изображения за концом файла</source>
        <translation>the image data start past the end of the file</translation>
    </message>
    <message>
        <source>неожиданный конец данных в изображении</source>
        <translation>unexpected end of data in the image</translation>
    </message>
    <message>
        <source>ошибка в сжатых данных</source>
        <translation>error in the compressed data</translation>
    </message>
    <message>
        <source>рисунок %1 × %2 точек больше, чем описывают его данные</source>
        <translation>the %1 × %2 pixel picture is larger than its data describe</translation>
    </message>
    <message>
        <source>Недостаточно памяти для изображения %1 × %2 точек</source>
        <translation>Not enough memory for a %1 × %2 pixel image</translation>
    </message>
    <message>
        <source>размер изображения в заголовке больше самого файла</source>
        <translation>the image size in the header is larger than the file itself</translation>
    </message>
    <message>
        <source>размер файла в заголовке больше самого файла</source>
        <translation>the file size in the header is larger than the file itself</translation>
    </message>
    <message>
        <source>Не удалось открыть файл: %1</source>
        <translation>Could not open the file: %1</translation>
    </message>
    <message>
        <source>Изображение %1 × %2 точек слишком велико для файла в %3 байт: такой файл может описывать не больше %4 точек</source>
        <translation>A %1 × %2 pixel image is too large for a file of %3 bytes: such a file can describe at most %4 pixels</translation>
    </message>
    <message>
        <source>Нет изображения для сохранения</source>
        <translation>There is no image to save</translation>
    </message>
    <message>
        <source>Изображение слишком велико для файла BMP</source>
        <translation>The image is too large for a BMP file</translation>
    </message>
    <message>
        <source>Не удалось записать файл: %1</source>
        <translation>Could not write the file: %1</translation>
    </message>
</context>
<context>
    <name>kalmor::BoundEdit</name>
    <message>
        <source>Больше: %1</source>
        <translation>Increase: %1</translation>
    </message>
    <message>
        <source>Меньше: %1</source>
        <translation>Decrease: %1</translation>
    </message>
</context>
<context>
    <name>kalmor::CentrePanel</name>
    <message>
        <source>Переключение рисунков</source>
        <translation>Switch pictures</translation>
    </message>
    <message>
        <source>Ширина симв.</source>
        <translation>Char. width</translation>
    </message>
    <message>
        <source>Высота символов в %</source>
        <translation>Character height, %</translation>
    </message>
    <message>
        <source>Интервалы</source>
        <translation>Spacing</translation>
    </message>
    <message>
        <source>Между символами</source>
        <translation>Between characters</translation>
    </message>
    <message>
        <source>Между строками</source>
        <translation>Between lines</translation>
    </message>
    <message>
        <source>Толщина обвода</source>
        <translation>Outline width</translation>
    </message>
    <message>
        <source>символами</source>
        <extracomment>Not shown: the widest word of the captions above, which sets the column&apos;s width. Give the widest word of their translations.</extracomment>
        <translation>characters</translation>
    </message>
    <message>
        <source>Рисунки</source>
        <translation>Pictures</translation>
    </message>
    <message>
        <source>Предыдущий рисунок</source>
        <translation>Previous picture</translation>
    </message>
    <message>
        <source>Следующий рисунок</source>
        <translation>Next picture</translation>
    </message>
    <message>
        <source>Рисунок в центре</source>
        <translation>Centre picture</translation>
    </message>
    <message>
        <source>&amp;Открыть</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>Открыть рисунок</source>
        <translation>Open picture</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>&amp;Цвет</source>
        <translation>&amp;Colour</translation>
    </message>
    <message>
        <source>Выбрать цвет</source>
        <translation>Choose colour</translation>
    </message>
    <message>
        <source>Яркость</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>Яркость следующего открытого рисунка</source>
        <translation>Brightness of the next picture opened</translation>
    </message>
    <message>
        <source>&amp;Авторазмер</source>
        <translation>&amp;Auto-size</translation>
    </message>
    <message>
        <source>Ширина в %</source>
        <translation>Width, %</translation>
    </message>
    <message>
        <source>Высота в %</source>
        <translation>Height, %</translation>
    </message>
    <message>
        <source>Смещение рисунка</source>
        <translation>Picture offset</translation>
    </message>
    <message>
        <source>По X</source>
        <translation>Along X</translation>
    </message>
    <message>
        <source>По Y</source>
        <translation>Along Y</translation>
    </message>
    <message>
        <source>Ри&amp;сунок %1 в центре</source>
        <translation>&amp;Picture %1 in centre</translation>
    </message>
    <message>
        <source>Цвет рисунка</source>
        <translation>Picture colour</translation>
    </message>
</context>
<context>
    <name>kalmor::CentreTextPanel</name>
    <message>
        <source>Строки в центре печати</source>
        <translation>Centre lines</translation>
    </message>
</context>
<context>
    <name>kalmor::ControlRules</name>
    <message>
        <source>Расположение строки</source>
        <translation>Alignment</translation>
    </message>
    <message>
        <source>Шрифт</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Размер</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Отступ сверху</source>
        <translation>Gap above</translation>
    </message>
    <message>
        <source>Отступ снизу</source>
        <translation>Gap below</translation>
    </message>
    <message>
        <source>Смещение в %</source>
        <translation>Offset, %</translation>
    </message>
    <message>
        <source>Ширина симв.</source>
        <translation>Char. width</translation>
    </message>
    <message>
        <source>Толщина</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Высота символов в %</source>
        <translation>Character height, %</translation>
    </message>
    <message>
        <source>Кол-во рисунков</source>
        <translation>No. of pictures</translation>
    </message>
    <message>
        <source>Вид &quot;Звёзды&quot;</source>
        <translation>Star style</translation>
    </message>
    <message>
        <source>Ширина в %</source>
        <translation>Width, %</translation>
    </message>
    <message>
        <source>Высота в %</source>
        <translation>Height, %</translation>
    </message>
    <message>
        <source>Толщина обвода</source>
        <translation>Outline width</translation>
    </message>
    <message>
        <source>По Y</source>
        <translation>Along Y</translation>
    </message>
    <message>
        <source>По X</source>
        <translation>Along X</translation>
    </message>
    <message>
        <source>Между символами</source>
        <translation>Between characters</translation>
    </message>
    <message>
        <source>Между строками</source>
        <translation>Between lines</translation>
    </message>
    <message>
        <source>Ширина листа в см</source>
        <translation>Sheet width, cm</translation>
    </message>
    <message>
        <source>Высота листа в см</source>
        <translation>Sheet height, cm</translation>
    </message>
    <message>
        <source>Размещение по X</source>
        <translation>Position X</translation>
    </message>
    <message>
        <source>Размещение по Y</source>
        <translation>Position Y</translation>
    </message>
    <message>
        <source>Толщина линии 1</source>
        <translation>Line 1 width</translation>
    </message>
    <message>
        <source>Толщина линии 2</source>
        <translation>Line 2 width</translation>
    </message>
    <message>
        <source>Интервал</source>
        <translation>Spacing</translation>
    </message>
    <message>
        <source>Радиус</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>Радиус Y</source>
        <translation>Radius Y</translation>
    </message>
    <message>
        <source>Интервал между символами</source>
        <translation>Character spacing</translation>
    </message>
    <message>
        <source>мм на пт</source>
        <translation>mm per pt</translation>
    </message>
    <message>
        <source>Размер в мм</source>
        <translation>Size, mm</translation>
    </message>
    <message>
        <source>Разрешение в пикселях</source>
        <translation>Resolution in pixels</translation>
    </message>
    <message>
        <source>Угол поворота</source>
        <translation>Rotation angle</translation>
    </message>
    <message>
        <source>Кол-во линий</source>
        <translation>Line count</translation>
    </message>
    <message>
        <source>Допуск</source>
        <translation>Tolerance</translation>
    </message>
    <message>
        <source>«%1» в поле «%2» не является числом</source>
        <translation>&quot;%1&quot; in the &quot;%2&quot; field is not a number</translation>
    </message>
    <message>
        <source>«%1» в поле «%2» не является целым числом</source>
        <translation>&quot;%1&quot; in the &quot;%2&quot; field is not a whole number</translation>
    </message>
    <message>
        <source>«%1» в поле «%2» вне пределов %3</source>
        <translation>&quot;%1&quot; in the &quot;%2&quot; field is outside the range %3</translation>
    </message>
    <message>
        <source>X2</source>
        <translation>X2</translation>
    </message>
    <message>
        <source>Y2</source>
        <translation>Y2</translation>
    </message>
</context>
<context>
    <name>kalmor::DemoSession</name>
    <message>
        <source>это не обычный файл</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>Не удалось создать файл «%1»: %2</source>
        <translation>Could not create the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл «%1»: %2</source>
        <translation>Could not read the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Файл «%1» оборван посреди записи, показ остановлен</source>
        <translation>The file &quot;%1&quot; ends in the middle of a record; the demo has stopped</translation>
    </message>
    <message>
        <source>Не удалось записать файл «%1»: %2</source>
        <translation>Could not write the file &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>kalmor::DesignFile</name>
    <message>
        <source>центральном рисунке %1</source>
        <extracomment>A place in a design file, filling &quot;в %1&quot; of the file&apos;s error messages.</extracomment>
        <translation>centre picture %1</translation>
    </message>
    <message>
        <source>рисунке подчёркивания строки %1</source>
        <extracomment>A place in a design file, filling &quot;в %1&quot; of the file&apos;s error messages.</extracomment>
        <translation>the underline picture of ring %1</translation>
    </message>
    <message>
        <source>тексте верхних строк</source>
        <translation>the text of the upper lines</translation>
    </message>
    <message>
        <source>тексте нижних строк</source>
        <translation>the text of the lower lines</translation>
    </message>
    <message>
        <source>тексте в центре</source>
        <translation>the centre text</translation>
    </message>
    <message>
        <source>рисунок %1 × %2 точек не помещается: все рисунки файла вместе могут занимать не больше %3 точек</source>
        <translation>a %1 × %2 pixel picture does not fit: all the file&apos;s pictures together may take at most %3 pixels</translation>
    </message>
    <message>
        <source>неожиданный конец файла в %1</source>
        <translation>unexpected end of file in %1</translation>
    </message>
    <message>
        <source>флажках элементов управления</source>
        <translation>the control check boxes</translation>
    </message>
    <message>
        <source>значениях элементов управления</source>
        <translation>the control values</translation>
    </message>
    <message>
        <source>стилях строк</source>
        <translation>the ring styles</translation>
    </message>
    <message>
        <source>параметрах печати</source>
        <translation>the design settings</translation>
    </message>
    <message>
        <source>флажках печати</source>
        <translation>the design flags</translation>
    </message>
    <message>
        <source>размерах печати</source>
        <translation>the design dimensions</translation>
    </message>
    <message>
        <source>параметрах центральных рисунков</source>
        <translation>the centre picture settings</translation>
    </message>
    <message>
        <source>параметрах рамки из рисунков</source>
        <translation>the picture frame settings</translation>
    </message>
    <message>
        <source>длина блока в %1 (%2 байт) вне пределов 0..%3</source>
        <translation>the block length in %1 (%2 bytes) is outside 0..%3</translation>
    </message>
    <message>
        <source>отрезках контура</source>
        <extracomment>A place in a design file, filling &quot;в %1&quot; of the file&apos;s error messages.</extracomment>
        <translation>the outline segments</translation>
    </message>
    <message>
        <source>число отрезков контура %1 вне пределов 0..%2</source>
        <translation>the outline segment count %1 is outside 0..%2</translation>
    </message>
    <message>
        <source>ошибка в %1: %2</source>
        <translation>error in %1: %2</translation>
    </message>
    <message>
        <source>тексте поля «%1»</source>
        <extracomment>A place in a design file, filling &quot;в %1&quot; of the file&apos;s error messages.</extracomment>
        <translation>the text of the &quot;%1&quot; field</translation>
    </message>
    <message>
        <source>%1 %2 вне пределов %3..%4</source>
        <translation>%1 %2 is outside %3..%4</translation>
    </message>
    <message>
        <source>номер показанной строки</source>
        <translation>shown ring number</translation>
    </message>
    <message>
        <source>вид формы</source>
        <translation>shape kind</translation>
    </message>
    <message>
        <source>число углов</source>
        <translation>number of corners</translation>
    </message>
    <message>
        <source>размер формы в мм</source>
        <translation>shape size in mm</translation>
    </message>
    <message>
        <source>номер показанного центрального рисунка</source>
        <translation>shown centre picture number</translation>
    </message>
    <message>
        <source>«%1» в поле «%2» не является целым числом</source>
        <translation>&quot;%1&quot; in the &quot;%2&quot; field is not a whole number</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл «%1»: %2</source>
        <translation>Could not read the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Файл «%1» повреждён: %2</source>
        <translation>The file &quot;%1&quot; is damaged: %2</translation>
    </message>
    <message>
        <source>блок в %1 занимает %2 байт, больше допустимых %3</source>
        <translation>the block in %1 takes %2 bytes, more than the allowed %3</translation>
    </message>
    <message>
        <source>Файл «%1» не записан: %2</source>
        <translation>The file &quot;%1&quot; was not saved: %2</translation>
    </message>
</context>
<context>
    <name>kalmor::FileError</name>
    <message>
        <source>причина неизвестна</source>
        <translation>reason unknown</translation>
    </message>
</context>
<context>
    <name>kalmor::FontControls</name>
    <message>
        <source>&amp;Ж</source>
        <extracomment>The bold button&apos;s one-letter caption</extracomment>
        <translation>&amp;B</translation>
    </message>
    <message>
        <source>Жирный шрифт</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>&amp;К</source>
        <extracomment>The italic button&apos;s one-letter caption</extracomment>
        <translation>&amp;I</translation>
    </message>
    <message>
        <source>Курсив</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>Расширенный выбор шрифта</source>
        <translation>More font options</translation>
    </message>
    <message>
        <source>Шрифт выделенного текста</source>
        <translation>Font of the selected text</translation>
    </message>
    <message>
        <source>Размер шрифта выделенного текста, пт</source>
        <translation>Font size of the selected text, pt</translation>
    </message>
    <message>
        <source>Шрифт</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Размер</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Кодировка</source>
        <translation>Charset</translation>
    </message>
    <message>
        <source>мм на пт</source>
        <translation>mm per pt</translation>
    </message>
    <message>
        <source>Размер в мм</source>
        <translation>Size, mm</translation>
    </message>
</context>
<context>
    <name>kalmor::FontDialog</name>
    <message>
        <source>&amp;Жирный</source>
        <translation>&amp;Bold</translation>
    </message>
    <message>
        <source>&amp;Курсив</source>
        <translation>&amp;Italic</translation>
    </message>
    <message>
        <source>&amp;Подчёркнутый</source>
        <translation>&amp;Underline</translation>
    </message>
    <message>
        <source>&amp;Зачёркнутый</source>
        <translation>Stri&amp;keout</translation>
    </message>
    <message>
        <source>Шрифт</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Цвет</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>&amp;Шрифт</source>
        <translation>&amp;Font</translation>
    </message>
    <message>
        <source>&amp;Размер</source>
        <translation>&amp;Size</translation>
    </message>
    <message>
        <source>Ко&amp;дировка</source>
        <translation>Cha&amp;rset</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Отмена</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Выбрать</source>
        <translation>C&amp;hoose</translation>
    </message>
</context>
<context>
    <name>kalmor::FramePanel</name>
    <message>
        <source>Параметры рамки</source>
        <translation>Frame settings</translation>
    </message>
    <message>
        <source>Рамка &amp;из рисунков</source>
        <translation>Frame of &amp;pictures</translation>
    </message>
    <message>
        <source>Равно&amp;мерность</source>
        <translation>E&amp;ven spacing</translation>
    </message>
    <message>
        <source>&amp;Выбрать</source>
        <translation>&amp;Choose</translation>
    </message>
    <message>
        <source>Цвет рамки</source>
        <translation>Frame colour</translation>
    </message>
    <message>
        <source>Цвет рамки: Выбрать</source>
        <translation>Frame colour: Choose</translation>
    </message>
    <message>
        <source>Цвет</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Толщина линии 1</source>
        <translation>Line 1 width</translation>
    </message>
    <message>
        <source>Толщина линии 2</source>
        <translation>Line 2 width</translation>
    </message>
    <message>
        <source>Интервал</source>
        <translation>Spacing</translation>
    </message>
    <message>
        <source>Вид рамки</source>
        <translation>Frame style</translation>
    </message>
    <message>
        <source>Толщина</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Кол-во рисунков</source>
        <translation>No. of pictures</translation>
    </message>
    <message>
        <source>Рисунок рамки</source>
        <translation>Frame picture</translation>
    </message>
    <message>
        <source>&amp;Открыть</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>Открыть рисунок рамки</source>
        <translation>Open frame picture</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>На &amp;каждую сторону</source>
        <translation>On each &amp;side</translation>
    </message>
</context>
<context>
    <name>kalmor::LinesTab</name>
    <message>
        <source>Верхние строки</source>
        <translation>Upper lines</translation>
    </message>
    <message>
        <source>Нижние строки</source>
        <translation>Lower lines</translation>
    </message>
    <message>
        <source>О&amp;чистить</source>
        <extracomment>Clears the upper lines; its letter differs from the lower one&apos;s</extracomment>
        <translation>&amp;Clear</translation>
    </message>
    <message>
        <source>Очис&amp;тить</source>
        <extracomment>Clears the lower lines; its letter differs from the upper one&apos;s</extracomment>
        <translation>C&amp;lear</translation>
    </message>
    <message>
        <source>Очистить: %1</source>
        <translation>Clear: %1</translation>
    </message>
</context>
<context>
    <name>kalmor::MainWindow</name>
    <message>
        <source>Строки</source>
        <translation>Rings</translation>
    </message>
    <message>
        <source>Параметры строк</source>
        <translation>Ring style</translation>
    </message>
    <message>
        <source>Центр</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>Форма</source>
        <translation>Shape</translation>
    </message>
    <message>
        <source>Создание и редактирование</source>
        <translation>Create and edit</translation>
    </message>
    <message>
        <source>Износ</source>
        <translation>Wear</translation>
    </message>
    <message>
        <source>Изменение</source>
        <translation>Transform</translation>
    </message>
    <message>
        <source>Печать</source>
        <extracomment>The printing tool page (&quot;печать&quot; also means the seal itself).</extracomment>
        <translation>Print</translation>
    </message>
    <message>
        <source>Параметры Kalmor 0.8 (*.k80)</source>
        <translation>Kalmor 0.8 designs (*.k80)</translation>
    </message>
    <message>
        <source>Сохранить параметры</source>
        <translation>Save design</translation>
    </message>
    <message>
        <source>Файл «%1» уже существует. Заменить его?</source>
        <translation>The file &quot;%1&quot; already exists. Replace it?</translation>
    </message>
    <message>
        <source>Открыть параметры</source>
        <translation>Open design</translation>
    </message>
    <message>
        <source>Параметры сохранены в «%1»</source>
        <translation>Design saved to &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Файл «%1» не найден; он убран из списка последних файлов.</source>
        <translation>The file &quot;%1&quot; was not found; it has been removed from the recent files list.</translation>
    </message>
    <message>
        <source>Без имени</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>&amp;Создать новую печать</source>
        <translation>&amp;New seal</translation>
    </message>
    <message>
        <source>Создать новую печать</source>
        <translation>New seal</translation>
    </message>
    <message>
        <source>&amp;Открыть параметры</source>
        <translation>&amp;Open design</translation>
    </message>
    <message>
        <source>Открыть параметры печати</source>
        <translation>Open design</translation>
    </message>
    <message>
        <source>Со&amp;хранить параметры</source>
        <translation>&amp;Save design</translation>
    </message>
    <message>
        <source>Сохранить параметры печати</source>
        <translation>Save design</translation>
    </message>
    <message>
        <source>Сохранить &amp;рисунок печати</source>
        <translation>Save seal &amp;image</translation>
    </message>
    <message>
        <source>Сохранить рисунок печати</source>
        <translation>Save seal image</translation>
    </message>
    <message>
        <source>Р&amp;аспечатать</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Распечатать</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Предварительный &amp;просмотр</source>
        <translation>Pre&amp;view</translation>
    </message>
    <message>
        <source>Предварительный просмотр</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>&amp;Отменить</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>Отменить последнее изменение печати</source>
        <translation>Undo the last change to the seal</translation>
    </message>
    <message>
        <source>&amp;Повторить</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>Повторить отменённое изменение печати</source>
        <translation>Redo the last undone change to the seal</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Последние &amp;файлы</source>
        <translation>&amp;Recent files</translation>
    </message>
    <message>
        <source>&amp;Выход</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>П&amp;равка</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Помощь</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Документация</source>
        <translation>&amp;Documentation</translation>
    </message>
    <message>
        <source>&amp;О программе</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>Руководство «documentation.htm» не найдено ни в рабочей папке, ни рядом с программой, ни среди установленных документов.</source>
        <translation>The manual &quot;documentation.htm&quot; was not found in the working folder, next to the program or among the installed documents.</translation>
    </message>
    <message>
        <source>Не удалось открыть руководство «%1»: нет программы для просмотра страниц.</source>
        <translation>Could not open the manual &quot;%1&quot;: there is no program for viewing web pages.</translation>
    </message>
    <message>
        <source>Восстановление</source>
        <translation>Recovery</translation>
    </message>
    <message>
        <source>Восстановить несохранённую печать?</source>
        <translation>Recover the unsaved seal?</translation>
    </message>
    <message>
        <source>Прошлый раз программа закончила работу, не сохранив изменения (копия от %1). Если не восстанавливать, копия будет удалена.</source>
        <translation>Last time the program closed without saving its changes (copy from %1). If you don&apos;t recover it, the copy will be deleted.</translation>
    </message>
    <message>
        <source>Восстановить</source>
        <translation>Recover</translation>
    </message>
    <message>
        <source>Не восстанавливать</source>
        <translation>Don&apos;t recover</translation>
    </message>
    <message>
        <source>Язык / &amp;Language</source>
        <extracomment>Keep both languages: a user who cannot read the program&apos;s language looks for it.</extracomment>
        <translation>Язык / &amp;Language</translation>
    </message>
    <message>
        <source>Язык сменится при следующем запуске программы.
The language will change when the program is started again.</source>
        <translation>The language will change when the program is started again.</translation>
    </message>
</context>
<context>
    <name>kalmor::PictureFileDialog</name>
    <message>
        <source>Bitmaps not packed (*.bmp)</source>
        <translation>Uncompressed bitmaps (*.bmp)</translation>
    </message>
</context>
<context>
    <name>kalmor::PictureMaskFile</name>
    <message>
        <source>в файле нет рисунка</source>
        <translation>the file contains no picture</translation>
    </message>
    <message>
        <source>Рисунок «%1» не открыт: %2</source>
        <translation>Could not open the picture &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>kalmor::PreviewWindow</name>
    <message>
        <source>Изображение печати</source>
        <translation>Seal image</translation>
    </message>
    <message>
        <source>Просмотр</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Щелчок разворачивает просмотр на весь экран и возвращает обратно, Esc выходит из полноэкранного режима. Ctrl и колесо мыши увеличивают печать, перетаскивание сдвигает увеличенную, двойной щелчок показывает её целиком. Увеличение: %1 %.</source>
        <translation>A click switches the preview to full screen and back; Esc leaves full screen. Ctrl and the mouse wheel zoom the seal, dragging moves the zoomed seal, a double-click shows it whole. Zoom: %1%.</translation>
    </message>
</context>
<context>
    <name>kalmor::PrintLayout</name>
    <message>
        <source>Размер листа должен быть больше нуля.</source>
        <translation>The sheet size must be greater than zero.</translation>
    </message>
    <message>
        <source>Принтер не принимает лист %1 × %2 см.</source>
        <translation>The printer does not accept a %1 × %2 cm sheet.</translation>
    </message>
    <message>
        <source>Не удалось начать печать.</source>
        <translation>Could not start printing.</translation>
    </message>
    <message>
        <source>Печать не завершилась.</source>
        <translation>Printing did not finish.</translation>
    </message>
</context>
<context>
    <name>kalmor::PrintPanel</name>
    <message>
        <source>Распечатка</source>
        <translation>Printout</translation>
    </message>
    <message>
        <source>Ширина листа в см</source>
        <translation>Sheet width, cm</translation>
    </message>
    <message>
        <source>Высота листа в см</source>
        <translation>Sheet height, cm</translation>
    </message>
    <message>
        <source>Размещение по X</source>
        <translation>Position X</translation>
    </message>
    <message>
        <source>Размещение по Y</source>
        <translation>Position Y</translation>
    </message>
    <message>
        <source>EX-&amp;метод</source>
        <translation>EX-&amp;method</translation>
    </message>
    <message>
        <source>Печатать без полей принтера, до краёв листа</source>
        <translation>Print without the printer&apos;s margins, right to the edges of the sheet</translation>
    </message>
    <message>
        <source>Распе&amp;чатать</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Распечатать печать на листе</source>
        <translation>Print the seal on the sheet</translation>
    </message>
    <message>
        <source>Печать</source>
        <extracomment>The print job&apos;s name in the printer queue: the seal (stamp), not the act of printing.</extracomment>
        <translation>Seal</translation>
    </message>
    <message>
        <source>Распечатать</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Создайте печать!</source>
        <translation>Create the seal!</translation>
    </message>
</context>
<context>
    <name>kalmor::RecoveryFile</name>
    <message>
        <source>не удалось создать папку «%1»: %2</source>
        <translation>could not create the folder &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Файл восстановления «%1» не записан: %2</source>
        <translation>The recovery file &quot;%1&quot; was not written: %2</translation>
    </message>
    <message>
        <source>не найдена папка для данных программы</source>
        <translation>no folder found for the program&apos;s data</translation>
    </message>
</context>
<context>
    <name>kalmor::RichTextEditor</name>
    <message>
        <source>Текст обрезан: %1</source>
        <translation>Text truncated: %1</translation>
    </message>
</context>
<context>
    <name>kalmor::RichTextLimits</name>
    <message>
        <source>больше %1 строк</source>
        <translation>more than %1 lines</translation>
    </message>
    <message>
        <source>строка %1 длиннее %2 символов</source>
        <translation>line %1 is longer than %2 characters</translation>
    </message>
</context>
<context>
    <name>kalmor::RingStarSample</name>
    <message>
        <source>Следующий вид: %1</source>
        <translation>%1: next</translation>
    </message>
    <message>
        <source>Предыдущий вид: %1</source>
        <translation>%1: previous</translation>
    </message>
    <message>
        <source>Шрифт звезды: %1</source>
        <translation>Star font: %1</translation>
    </message>
</context>
<context>
    <name>kalmor::RingStylePanel</name>
    <message>
        <source>Снизу</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>Сверху</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>Посередине</source>
        <translation>Middle</translation>
    </message>
    <message>
        <source>Переключение строк</source>
        <translation>Switch rings</translation>
    </message>
    <message>
        <source>&amp;Инверсия</source>
        <translation>&amp;Invert</translation>
    </message>
    <message>
        <source> Линия подчёркивания </source>
        <translation> Underline </translation>
    </message>
    <message>
        <source>&amp;Выбрать</source>
        <translation>&amp;Choose</translation>
    </message>
    <message>
        <source>Цвет линии подчёркивания</source>
        <translation>Underline colour</translation>
    </message>
    <message>
        <source>Цвет линии подчёркивания: Выбрать</source>
        <translation>Underline colour: Choose</translation>
    </message>
    <message>
        <source>Цвет</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Из рису&amp;нков</source>
        <translation>From &amp;pictures</translation>
    </message>
    <message>
        <source>Рисунок линии подчёркивания</source>
        <translation>Underline picture</translation>
    </message>
    <message>
        <source>&amp;Открыть</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>Открыть рисунок линии подчёркивания</source>
        <translation>Open the underline picture</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Вид линии</source>
        <translation>Pattern</translation>
    </message>
    <message>
        <source>На &amp;каждую сторону</source>
        <translation>On each si&amp;de</translation>
    </message>
    <message>
        <source>Равно&amp;мерность</source>
        <translation>E&amp;ven spacing</translation>
    </message>
    <message>
        <source>Минимальный о&amp;тступ</source>
        <translation>&amp;Minimum gap</translation>
    </message>
    <message>
        <source>&amp;Автораспределение</source>
        <translation>&amp;Auto-distribution</translation>
    </message>
    <message>
        <source>Ра&amp;збиение по сторонам</source>
        <translation>&amp;Split by sides</translation>
    </message>
    <message>
        <source>&amp;Угловые кавычки</source>
        <translation>Angle &amp;quotes</translation>
    </message>
    <message>
        <source>Звёзды в углах не работают</source>
        <translation>Corner stars (not drawn)</translation>
    </message>
    <message>
        <source>Строка %1</source>
        <translation>Ring %1</translation>
    </message>
</context>
<context>
    <name>kalmor::RtfReader</name>
    <message>
        <source>Повреждённый текст RTF: не закрыта группа</source>
        <translation>Damaged RTF text: a group is not closed</translation>
    </message>
    <message>
        <source>Повреждённый текст RTF: слишком глубокая вложенность групп</source>
        <translation>Damaged RTF text: groups are nested too deeply</translation>
    </message>
    <message>
        <source>Текст не в формате RTF</source>
        <translation>The text is not in RTF format</translation>
    </message>
    <message>
        <source>Повреждённый текст RTF: текст обрывается на обратной косой черте</source>
        <translation>Damaged RTF text: the text ends at a backslash</translation>
    </message>
    <message>
        <source>Повреждённый текст RTF: отрицательная длина двоичных данных</source>
        <translation>Damaged RTF text: negative binary data length</translation>
    </message>
    <message>
        <source>Повреждённый текст RTF: двоичные данные длиннее текста</source>
        <translation>Damaged RTF text: the binary data are longer than the text</translation>
    </message>
    <message>
        <source>Повреждённый текст RTF: текст обрывается внутри кода символа</source>
        <translation>Damaged RTF text: the text ends inside a character code</translation>
    </message>
</context>
<context>
    <name>kalmor::SealImageExport</name>
    <message>
        <source>Не удалось записать файл %1: %2</source>
        <translation>Could not write the file %1: %2</translation>
    </message>
    <message>
        <source>Нет изображения для сохранения</source>
        <translation>There is no image to save</translation>
    </message>
</context>
<context>
    <name>kalmor::SealRenderer</name>
    <message>
        <source>Установите форму!</source>
        <translation>Set the shape!</translation>
    </message>
    <message>
        <source>Наложение рамки: </source>
        <translation>Drawing the frame: </translation>
    </message>
    <message>
        <source>Наложение линии обвода: </source>
        <translation>Drawing the outline: </translation>
    </message>
    <message>
        <source>Наложение центральных рисунков: </source>
        <translation>Drawing the centre pictures: </translation>
    </message>
</context>
<context>
    <name>kalmor::SealVectorExport</name>
    <message>
        <source>Печать</source>
        <extracomment>The exported document&apos;s title: the seal (stamp), not printing.</extracomment>
        <translation>Seal</translation>
    </message>
</context>
<context>
    <name>kalmor::SealViewer</name>
    <message>
        <source>Рисунок печати</source>
        <translation>Seal image</translation>
    </message>
</context>
<context>
    <name>kalmor::ShapeCanvas</name>
    <message>
        <source>Холст формы</source>
        <translation>Shape canvas</translation>
    </message>
    <message>
        <source>Щелчок ставит выбранную форму; у ломаной каждый щелчок добавляет вершину, правая кнопка заканчивает линию. С клавиатуры: стрелки двигают указатель на точку, с Shift — на десять; Enter ставит форму или вершину, Escape заканчивает ломаную</source>
        <translation>A click places the selected shape; on a polyline each click adds a vertex and the right button finishes the line. From the keyboard: the arrow keys move the pointer by one point, with Shift by ten; Enter places the shape or vertex, Escape finishes the polyline</translation>
    </message>
</context>
<context>
    <name>kalmor::ShapeEditing</name>
    <message>
        <source>Радиус X</source>
        <translation>Radius X</translation>
    </message>
    <message>
        <source>Радиус Y</source>
        <translation>Radius Y</translation>
    </message>
    <message>
        <source>Номер линии</source>
        <translation>Line no.</translation>
    </message>
    <message>
        <source>Радиус</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>Кол-во углов</source>
        <translation>Corners</translation>
    </message>
    <message>
        <source>Координаты  X = %1 мм, </source>
        <translation>Position  X = %1 mm, </translation>
    </message>
    <message>
        <source>%1Y = %2 mm</source>
        <extracomment>%1 is the X part above, padded with spaces to 26 characters.</extracomment>
        <translation>%1Y = %2 mm</translation>
    </message>
    <message>
        <source>X1</source>
        <translation>X1</translation>
    </message>
    <message>
        <source>Y1</source>
        <translation>Y1</translation>
    </message>
</context>
<context>
    <name>kalmor::ShapeEditor</name>
    <message>
        <source>Ломаная линия</source>
        <translation>Polyline</translation>
    </message>
    <message>
        <source>Правильный многоугольник</source>
        <translation>Regular polygon</translation>
    </message>
    <message>
        <source>Эллипс</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>Окружность</source>
        <translation>Circle</translation>
    </message>
    <message>
        <source>Прямоугольник</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <source>Макет формы</source>
        <translation>Shape layout</translation>
    </message>
    <message>
        <source>Размер формы в мм</source>
        <translation>Shape size, mm</translation>
    </message>
</context>
<context>
    <name>kalmor::SheetMapView</name>
    <message>
        <source>Размещение печати на листе</source>
        <translation>Seal position on the sheet</translation>
    </message>
    <message>
        <source>Лист</source>
        <translation>Sheet</translation>
    </message>
</context>
<context>
    <name>kalmor::TempFiles</name>
    <message>
        <source>Не удалось создать временную папку в «%1»: %2</source>
        <translation>Could not create a temporary folder in &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>kalmor::TextRings</name>
    <message>
        <source>Наложение строки %1: </source>
        <translation>Drawing ring %1: </translation>
    </message>
    <message>
        <source>Наложение линии подчёркивания %1: </source>
        <translation>Drawing the underline of ring %1: </translation>
    </message>
</context>
<context>
    <name>kalmor::TransformImage</name>
    <message>
        <source>Поворот печати: </source>
        <translation>Rotating the seal: </translation>
    </message>
    <message>
        <source>Негатив: </source>
        <translation>Negative: </translation>
    </message>
    <message>
        <source>Зеркало: </source>
        <translation>Mirror: </translation>
    </message>
</context>
<context>
    <name>kalmor::TransformPanel</name>
    <message>
        <source>Пов&amp;ернуть</source>
        <translation>&amp;Rotate</translation>
    </message>
    <message>
        <source>Повернуть печать на угол поворота</source>
        <translation>Rotate the seal by the rotation angle</translation>
    </message>
    <message>
        <source>Угол поворота</source>
        <translation>Rotation angle</translation>
    </message>
    <message>
        <source>С раз&amp;мытием</source>
        <translation>With &amp;blur</translation>
    </message>
    <message>
        <source>Поворот со следом, затухающим к исходному положению</source>
        <translation>Rotate leaving a trail that fades towards the original position</translation>
    </message>
    <message>
        <source>&amp;Негатив</source>
        <translation>&amp;Negative</translation>
    </message>
    <message>
        <source>Обратить цвета печати</source>
        <translation>Invert the seal&apos;s colours</translation>
    </message>
    <message>
        <source>Зер&amp;кало</source>
        <translation>&amp;Mirror</translation>
    </message>
    <message>
        <source>Отразить печать слева направо</source>
        <translation>Mirror the seal from left to right</translation>
    </message>
    <message>
        <source>Цвет</source>
        <translation>Ink</translation>
    </message>
    <message>
        <source>Красный цвета печати</source>
        <translation>Ink red</translation>
    </message>
    <message>
        <source>Зелёный цвета печати</source>
        <translation>Ink green</translation>
    </message>
    <message>
        <source>Синий цвета печати</source>
        <translation>Ink blue</translation>
    </message>
    <message>
        <source>Цвет печати</source>
        <translation>Ink colour</translation>
    </message>
    <message>
        <source>&amp;Выбрать</source>
        <translation>Ch&amp;oose</translation>
    </message>
    <message>
        <source>Выбрать цвет печати</source>
        <translation>Choose the ink colour</translation>
    </message>
    <message>
        <source>Цвет печати: %1</source>
        <translation>Ink colour: %1</translation>
    </message>
</context>
<context>
    <name>kalmor::UndoStack</name>
    <message>
        <source>нет временного каталога</source>
        <translation>no temporary folder</translation>
    </message>
    <message>
        <source>Не удалось сохранить шаг отмены %1: %2</source>
        <translation>Could not save undo step %1: %2</translation>
    </message>
    <message>
        <source>Нечего отменять</source>
        <translation>Nothing to undo</translation>
    </message>
    <message>
        <source>Не удалось прочитать шаг отмены %1: %2</source>
        <translation>Could not read undo step %1: %2</translation>
    </message>
    <message>
        <source>Не удалось удалить %1: %2</source>
        <translation>Could not delete %1: %2</translation>
    </message>
</context>
<context>
    <name>kalmor::UnsavedQuestion</name>
    <message>
        <source>Сохранить изменения в «%1»?</source>
        <translation>Save changes to &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>Если не сохранить, изменения будут потеряны.</source>
        <translation>If you don&apos;t save, your changes will be lost.</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Не сохранять</source>
        <translation>Don&apos;t save</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>kalmor::ValueRanges</name>
    <message>
        <source>%1 мм</source>
        <translation>%1 mm</translation>
    </message>
    <message>
        <source>%1 см</source>
        <translation>%1 cm</translation>
    </message>
    <message>
        <source>%1 пикс.</source>
        <translation>%1 px</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>радиус</source>
        <translation>radius</translation>
    </message>
    <message>
        <source>радиус X</source>
        <translation>radius X</translation>
    </message>
    <message>
        <source>радиус Y</source>
        <translation>radius Y</translation>
    </message>
    <message>
        <source>координата отрезка контура %1</source>
        <translation>outline segment %1 coordinate</translation>
    </message>
    <message>
        <source>размер или точка в редакторе формы</source>
        <translation>size or point in the shape editor</translation>
    </message>
    <message>
        <source>ширина линии 1 рамки</source>
        <translation>frame line 1 width</translation>
    </message>
    <message>
        <source>ширина линии 2 рамки</source>
        <translation>frame line 2 width</translation>
    </message>
    <message>
        <source>интервал рамки</source>
        <translation>frame gap</translation>
    </message>
    <message>
        <source>ширина рамки из рисунков</source>
        <translation>picture frame width</translation>
    </message>
    <message>
        <source>число рисунков рамки</source>
        <translation>number of frame pictures</translation>
    </message>
    <message>
        <source>толщина обвода</source>
        <translation>outline width</translation>
    </message>
    <message>
        <source>отступ сверху строки %1</source>
        <translation>ring %1 top indent</translation>
    </message>
    <message>
        <source>отступ снизу строки %1</source>
        <translation>ring %1 bottom indent</translation>
    </message>
    <message>
        <source>смещение строки %1</source>
        <translation>ring %1 offset</translation>
    </message>
    <message>
        <source>ширина символов строки %1</source>
        <translation>ring %1 character width</translation>
    </message>
    <message>
        <source>высота символов строки %1</source>
        <translation>ring %1 character height</translation>
    </message>
    <message>
        <source>толщина линии под строкой %1</source>
        <translation>ring %1 underline width</translation>
    </message>
    <message>
        <source>число рисунков под строкой %1</source>
        <translation>number of pictures under ring %1</translation>
    </message>
    <message>
        <source>интервал между символами строк</source>
        <translation>ring character spacing</translation>
    </message>
    <message>
        <source>мм на пт строк</source>
        <translation>ring mm per pt</translation>
    </message>
    <message>
        <source>мм на пт центра</source>
        <translation>centre mm per pt</translation>
    </message>
    <message>
        <source>ширина символов центра</source>
        <translation>centre character width</translation>
    </message>
    <message>
        <source>высота символов центра</source>
        <translation>centre character height</translation>
    </message>
    <message>
        <source>интервал между символами центра</source>
        <translation>centre character spacing</translation>
    </message>
    <message>
        <source>интервал между строками центра</source>
        <translation>centre line spacing</translation>
    </message>
    <message>
        <source>ширина центрального рисунка %1</source>
        <translation>centre picture %1 width</translation>
    </message>
    <message>
        <source>высота центрального рисунка %1</source>
        <translation>centre picture %1 height</translation>
    </message>
    <message>
        <source>смещение центрального рисунка %1 по X</source>
        <translation>centre picture %1 X offset</translation>
    </message>
    <message>
        <source>смещение центрального рисунка %1 по Y</source>
        <translation>centre picture %1 Y offset</translation>
    </message>
    <message>
        <source>ширина листа</source>
        <translation>sheet width</translation>
    </message>
    <message>
        <source>высота листа</source>
        <translation>sheet height</translation>
    </message>
    <message>
        <source>размещение по X</source>
        <translation>X position</translation>
    </message>
    <message>
        <source>размещение по Y</source>
        <translation>Y position</translation>
    </message>
    <message>
        <source>%1: %2 вне пределов %3</source>
        <translation>%1: %2 is outside the range %3</translation>
    </message>
</context>
<context>
    <name>kalmor::WearPanel</name>
    <message>
        <source>Вверх влево</source>
        <translation>Up-left</translation>
    </message>
    <message>
        <source>Вверх</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Вверх вправо</source>
        <translation>Up-right</translation>
    </message>
    <message>
        <source>Влево</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>В центр</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>Вправо</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Вниз влево</source>
        <translation>Down-left</translation>
    </message>
    <message>
        <source>Вниз</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>Вниз вправо</source>
        <translation>Down-right</translation>
    </message>
    <message>
        <source>Редактирование печати</source>
        <translation>Seal editing</translation>
    </message>
    <message>
        <source>Раз&amp;мытие</source>
        <translation>&amp;Blur</translation>
    </message>
    <message>
        <source>&amp;Неточность</source>
        <translation>&amp;Inaccuracy</translation>
    </message>
    <message>
        <source>Кол-во линий</source>
        <translation>Line count</translation>
    </message>
    <message>
        <source>Допуск</source>
        <translation>Tolerance</translation>
    </message>
    <message>
        <source>Направление</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>Направление: %1</source>
        <translation>Direction: %1</translation>
    </message>
    <message>
        <source>&amp;Авто. кор.</source>
        <translation>&amp;Auto wear</translation>
    </message>
    <message>
        <source>Размытие и неточность в случайную сторону</source>
        <translation>Blur and inaccuracy in a random direction</translation>
    </message>
    <message>
        <source>На клик</source>
        <translation>On click</translation>
    </message>
    <message>
        <source>Нет</source>
        <extracomment>Click mode &quot;none&quot;: a click on the seal image does nothing.</extracomment>
        <translation>None</translation>
    </message>
    <message>
        <source>Заливка</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>Коррекция</source>
        <translation>Correction</translation>
    </message>
</context>
<context>
    <name>kalmor::WearTools</name>
    <message>
        <source>Размытие: </source>
        <translation>Blur: </translation>
    </message>
    <message>
        <source>Неточность: </source>
        <translation>Inaccuracy: </translation>
    </message>
</context>
<context>
    <name>kalmor::WholeFile</name>
    <message>
        <source>это папка, а не файл</source>
        <translation>it is a folder, not a file</translation>
    </message>
    <message>
        <source>это устройство, а не файл</source>
        <translation>it is a device, not a file</translation>
    </message>
    <message>
        <source>это канал, а не файл</source>
        <translation>it is a pipe, not a file</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>файл слишком велик</source>
        <translation>the file is too large</translation>
    </message>
</context>
<context>
    <name>kalmor::WorkshopTab</name>
    <message>
        <source>%1%2%</source>
        <extracomment>Progress on the status line: %1 names the stage and ends in &quot;: &quot;, %2 is the percent.</extracomment>
        <translation>%1%2%</translation>
    </message>
    <message>
        <source>Прокрутка по горизонтали</source>
        <translation>Horizontal scrolling</translation>
    </message>
    <message>
        <source>Прокрутка по вертикали</source>
        <translation>Vertical scrolling</translation>
    </message>
    <message>
        <source>Увеличить до натурального размера</source>
        <translation>Zoom to actual size</translation>
    </message>
    <message>
        <source>К центру печати</source>
        <translation>To the seal&apos;s centre</translation>
    </message>
    <message>
        <source>Отменить последнее действие</source>
        <translation>Undo the last action</translation>
    </message>
    <message>
        <source>Со&amp;здать</source>
        <translation>Crea&amp;te</translation>
    </message>
    <message>
        <source>Создать рисунок печати по параметрам</source>
        <translation>Create the seal image from the design</translation>
    </message>
    <message>
        <source>Разрешение в пикселях</source>
        <translation>Resolution in pixels</translation>
    </message>
    <message>
        <source>Разре&amp;шение в пикселях</source>
        <translation>Re&amp;solution in pixels</translation>
    </message>
    <message>
        <source>Создайте печать!</source>
        <translation>Create the seal!</translation>
    </message>
    <message>
        <source>SVG, контуры для гравировки (*.svg)</source>
        <translation>SVG, engraving outlines (*.svg)</translation>
    </message>
    <message>
        <source>PDF, контуры для гравировки (*.pdf)</source>
        <translation>PDF, engraving outlines (*.pdf)</translation>
    </message>
    <message>
        <source>Сохранить рисунок печати</source>
        <translation>Save seal image</translation>
    </message>
</context>
</TS>
