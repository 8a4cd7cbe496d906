<?xml version="1.0" encoding="UTF-8"?>
<Marlow2_preset>
  <filter name="OrlenBokehEllipse"/>
  <filter name="NewFilmType">
    <parameter name="filmTypePresets" value="3" valueType="int"/>
  </filter>
  <group name="general">
    <key name="name" type="string" value="Subtle Bokeh 1"/>
    <key name="tags" type="string_array">
      <string value="Subtle Bokeh"/>
    </key>
  </group>
</Marlow2_preset>
